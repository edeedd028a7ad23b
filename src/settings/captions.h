#pragma once
// The replacement texts of caption.ini, read once into a value that the windows read
// their captions and messages from. caption.ini holds the sections TOOLTIP (tool
// window and message texts), MENU (menu items), OPTION (the options dialog) and KEY
// (the command names).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "settings/file_io.h"

namespace quelda {

class IniText;

/// What caption.ini held when it was read. Without a caption.ini in use every text is
/// the built-in one the caller gives; with one, every text comes from the file, a key
/// missing from it giving "". Cheap to copy: copies share the parsed file.
class Captions {
  public:
    /// No caption.ini: the built-in texts.
    Captions() = default;

    /// Reads folder + "caption.ini" (folder ends with "/"). A caption.ini is in use
    /// when it is a regular file that can be read and holds at least one key in one of
    /// the sections TOOLTIP, MENU, OPTION, KEY; anything else counts as none, so that
    /// the built-in texts are shown instead of blanks. The path is examined before it
    /// is opened: a FIFO named caption.ini cannot block.
    static Captions Load(const std::string& folder);

    /// Whether a caption.ini is in use (the user's own, or a shipped translation).
    bool InUse() const { return file_ != nullptr; }
    /// Whether the file in use is a shipped translation rather than the user's own.
    bool Translation() const { return translation_; }
    /// Whether something named caption.ini is there but not in use (it cannot be read,
    /// is no regular file, or holds no known section), so the user can be told.
    bool Ignored() const { return ignored_; }

    /// One text: the value of key in section when a caption.ini is in use ("" when the
    /// key is missing; blanks around it dropped, cut to 255 bytes), else builtIn. A
    /// shipped translation that lacks the key, or leaves it empty, gives builtIn: a
    /// text it does not translate yet shows in English rather than not at all.
    std::string Text(std::string_view section, std::string_view key,
                     std::string_view builtIn) const;
    /// builtIn.size() texts, text i by the key prefix + decimal i.
    std::vector<std::string> Texts(std::string_view section, std::string_view prefix,
                                   const std::vector<std::string>& builtIn) const;

  private:
    friend class CaptionFile;
    std::shared_ptr<const IniText> file_;  // null: no caption.ini in use
    bool ignored_ = false;
    bool translation_ = false;
};

/// caption.ini of one folder, read again only when the file changed: each Current()
/// looks at the file without opening it, and reads it only when it appeared, went, or
/// its identity, size, times or permissions differ from the version read last (or it
/// was changed so close to that read that its stamp may not tell).
class CaptionFile {
  public:
    explicit CaptionFile(std::string folder);
    /// The same, with the shipped translation at translationPath ("" for none) in place
    /// of the built-in texts while folder has no caption.ini in use. The user's own
    /// caption.ini wins entirely; the translation's file is watched the same way.
    CaptionFile(std::string folder, std::string translationPath);
    ~CaptionFile();
    CaptionFile(CaptionFile&&) noexcept;
    CaptionFile& operator=(CaptionFile&&) noexcept;

    /// The texts as the files are now.
    const Captions& Current();
    /// How many times the folder's caption.ini was read (tests show what the look at
    /// the stamp saves).
    std::uint64_t Reads() const { return reads_; }

  private:
    struct Path {
        std::string path;
    };
    CaptionFile(Path path, bool translation);
    /// The texts of path_ alone.
    const Captions& Look();
    /// No content in hand: the built-in texts, and whether the file is reported.
    void Forget(bool ignored);

    std::string path_;
    bool translation_ = false;               // path_ is a shipped translation
    std::unique_ptr<CaptionFile> fallback_;  // the translation, when there is one
    Captions combined_;                      // the translation, as Current() gives it
    bool known_ = false;                     // whether captions_ reflects a look at the file
    bool contentRead_ = false;               // whether text_ is the content of the file at stamp_
    fileio::State state_ = fileio::State::Missing;
    fileio::Stamp stamp_;
    std::string text_;  // the content read, for telling a racy rewrite from none
    fileio::FileTime verified_;
    Captions captions_;
    std::uint64_t reads_ = 0;
};

}  // namespace quelda
