#pragma once
// Where Quelda's files live. A self-contained folder (the build tree, an unpacked
// archive: the executable's folder holds webcolor.ini) keeps every file beside the
// executable. An installed program keeps what it writes, and the user's own files, in
// the per-user folder ($XDG_CONFIG_HOME/quelda/, ~/.config/quelda/ by default), and
// reads the supplied files (webcolor.ini, the guide, the templates) from there first
// and then from the installed data folder (<prefix>/share/quelda/ beside <prefix>/bin/).

#include <string>

namespace quelda {

/// What the start-up knows when it chooses the folders.
struct DataFolderInputs {
    std::string exeDir;         // the executable's folder (AppDir()); "" when unknown
    std::string configDir;      // --config-dir as given (not yet with "/"); "" when absent
    std::string xdgConfigHome;  // $XDG_CONFIG_HOME; "" when unset or empty
    std::string home;           // $HOME; "" when unset or empty
};

struct DataFolders {
    /// Every file the program writes and the user's optional files: data.ini, key.ini,
    /// favorite.ini, caption.ini, img.bmp and a user's own webcolor.ini. Ends with "/".
    std::string data;
    /// The installed read-only data folder, looked at after `data` for the supplied
    /// files; "" when there is none (a portable folder, or an installation without
    /// share/quelda).
    std::string supplied;
    /// The executable's folder holds the supplied files: every file lives there,
    /// unless it cannot be written (see `notice`).
    bool portable = false;
    /// Whether a file can be created in `data`. False: nothing could be written
    /// anywhere, and the program runs on what it can read.
    bool writable = true;
    /// Said once in the message line after start ("" for nothing): the portable folder
    /// could not be written and the per-user folder is used instead.
    std::string notice;
    /// Shown in a message box at start ("" for nothing): no folder can be written.
    std::string error;
    /// The shipped caption translation of the user's language (translations.h), read
    /// instead of the built-in English texts while `data` has no caption.ini in use;
    /// "" for English. Set by the start-up, which knows the locale.
    std::string captionTranslation;
};

/// Chooses the folders and creates the per-user folder when it is the one in use:
///  - --config-dir: that folder for everything (created when missing), the supplied
///    files found there and then in the installed data folder or the executable's.
///  - portable (exeDir holds webcolor.ini): exeDir, when a file can be created in it;
///    otherwise the per-user folder, seeded once with the user files found in exeDir
///    (data.ini, key.ini, favorite.ini, caption.ini, img.bmp) so that the settings
///    carry over, with `notice` set.
///  - installed: the per-user folder; `supplied` is exeDir/../share/quelda/.
/// When the folder chosen cannot be written, `writable` is false, `error` says so and
/// `data` is the best folder to read from.
DataFolders ResolveDataFolders(const DataFolderInputs& inputs);

/// The message box text for a start whose new data.ini or key.ini could not be
/// written although `folder` looked writable: that the built-in defaults are in use
/// and nothing is saved, and why (a full disk, when little space is left on it).
std::string CannotSaveMessage(const std::string& folder);

/// The path of a supplied file: folders.data + name when that file exists, otherwise
/// folders.supplied + name when that exists, otherwise folders.data + name.
std::string SuppliedFilePath(const DataFolders& folders, const std::string& name);

/// The folder that holds the supplied file `name` (for code that takes a folder and
/// appends the name itself); folders.data when no folder holds it.
std::string SuppliedFileFolder(const DataFolders& folders, const std::string& name);

/// Portable folders for tests and for a known folder: data = supplied-less `folder`.
DataFolders PortableFolders(const std::string& folder);

}  // namespace quelda
