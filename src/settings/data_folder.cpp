#include "settings/data_folder.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "settings/appdir.h"
#include "settings/file_io.h"

namespace quelda {

namespace {

namespace fs = std::filesystem;

// The files a user changes or adds; what a fallback folder takes over from a
// portable folder that cannot be written.
constexpr const char* kUserFiles[] = {"data.ini", "key.ini", "favorite.ini", "caption.ini",
                                      "img.bmp"};

bool FilePresent(const std::string& path) {
    fileio::Stamp stamp;
    return fileio::Stat(path, stamp) == fileio::State::Present;
}

// A folder path in the one form the program uses: absolute, "." and ".." taken out,
// one "/" at the end. Relative paths are taken from the current folder, as a shell
// user who typed them means.
std::string Normalised(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(folder), ec);
    if (ec) p = fs::path(folder);
    return WithTrailingSlash(p.lexically_normal().string());
}

// Creates the folder and its parents (owner-only for ones we make: settings are
// nobody else's business); true when it exists afterwards.
bool MakeFolder(const std::string& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return false;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    return true;
}

// The per-user folder: $XDG_CONFIG_HOME/quelda/, or ~/.config/quelda/. A relative
// XDG_CONFIG_HOME is invalid and ignored, as the base-directory rules say.
std::string UserFolder(const DataFolderInputs& in) {
    if (!in.xdgConfigHome.empty() && in.xdgConfigHome.front() == '/')
        return Normalised(in.xdgConfigHome + "/quelda");
    if (!in.home.empty()) return Normalised(in.home + "/.config/quelda");
    return std::string();
}

// <prefix>/share/quelda/ for an executable in <prefix>/bin/; "" when it is not there.
std::string InstalledShare(const std::string& exeDir) {
    if (exeDir.empty()) return std::string();
    const std::string share = Normalised(exeDir + "../share/quelda");
    std::error_code ec;
    return fs::is_directory(share, ec) ? share : std::string();
}

// Copies the user files of `from` that `to` lacks; a copy keeps its permissions.
void Seed(const std::string& from, const std::string& to) {
    for (const char* name : kUserFiles) {
        if (FilePresent(to + name)) continue;
        std::string content;
        fileio::Stamp stamp;
        if (fileio::ReadWhole(from + name, content, stamp) != fileio::State::Present) continue;
        fileio::Stamp written;
        (void)fileio::ReplaceAtomically(to + name, content, stamp.permissions & 07777u,
                                        /*durable=*/true, written);
    }
}

std::string CannotWrite(const std::string& folder) {
    return "Quelda cannot write to " + folder +
           ". It runs with the settings it can read and the built-in defaults for the rest, "
           "and changes are not saved.";
}

// The chosen folder, checked: `error` when nothing can be written in it.
DataFolders Checked(DataFolders folders) {
    folders.writable = fileio::CanCreateIn(folders.data);
    if (!folders.writable) folders.error = CannotWrite(folders.data);
    return folders;
}

}  // namespace

DataFolders PortableFolders(const std::string& folder) {
    DataFolders folders;
    folders.data = WithTrailingSlash(folder);
    folders.portable = true;
    return folders;
}

DataFolders ResolveDataFolders(const DataFolderInputs& in) {
    const std::string exeDir = in.exeDir.empty() ? std::string() : WithTrailingSlash(in.exeDir);
    const bool portable = !exeDir.empty() && FilePresent(exeDir + "webcolor.ini");
    const std::string share = InstalledShare(exeDir);

    DataFolders folders;
    if (!in.configDir.empty()) {
        folders.data = Normalised(in.configDir);
        folders.supplied = portable ? exeDir : share;
        if (folders.supplied == folders.data) folders.supplied.clear();
        (void)MakeFolder(folders.data);
        return Checked(folders);
    }

    const std::string user = UserFolder(in);
    if (portable) {
        if (fileio::CanCreateIn(exeDir)) return PortableFolders(exeDir);
        // A portable folder on a read-only medium, or one the user cannot write: the
        // per-user folder takes over, with the settings found beside the executable.
        if (user.empty() || !MakeFolder(user) || !fileio::CanCreateIn(user)) {
            folders = PortableFolders(exeDir);
            folders.writable = false;
            folders.error = CannotWrite(exeDir);
            return folders;
        }
        Seed(exeDir, user);
        folders.data = user;
        folders.supplied = exeDir;
        folders.notice = "Cannot write to " + exeDir + "; the settings are kept in " + user;
        return folders;
    }

    folders.supplied = share;
    if (user.empty()) {
        // No home to keep settings in: read what is installed, write nothing.
        folders.data = share.empty() ? exeDir : share;
        folders.supplied.clear();
        folders.writable = false;
        folders.error =
            "Quelda has no folder for its settings (HOME is not set). It runs "
            "with the built-in settings, and changes are not saved.";
        return folders;
    }
    folders.data = user;
    (void)MakeFolder(user);
    return Checked(folders);
}

std::string CannotSaveMessage(const std::string& folder) {
    // A write that fails in a folder that can be written is nearly always a full disk
    // (or a quota); below one MiB free that is what the user is told.
    constexpr std::uintmax_t kNearlyFull = std::uintmax_t{1} << 20;
    std::error_code ec;
    const fs::space_info space = fs::space(folder, ec);
    const bool full = !ec && space.available < kNearlyFull;
    return "Quelda cannot save its settings in " + folder + (full ? ": the disk is full" : "") +
           ". It runs with the built-in defaults, and changes are not saved.";
}

std::string SuppliedFileFolder(const DataFolders& folders, const std::string& name) {
    if (FilePresent(folders.data + name)) return folders.data;
    if (!folders.supplied.empty() && FilePresent(folders.supplied + name)) return folders.supplied;
    return folders.data;
}

std::string SuppliedFilePath(const DataFolders& folders, const std::string& name) {
    return SuppliedFileFolder(folders, name) + name;
}

}  // namespace quelda
