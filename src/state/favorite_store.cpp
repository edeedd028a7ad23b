#include "state/favorite_store.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "settings/file_io.h"
#include "settings/ini.h"

namespace quelda {

namespace {

const std::string kGeneral = "GENERAL";
const std::string kNameSection = "COLOR NAME";
const std::string kCodeSection = "COLOR CODE";

// Backups tried after favorite.ini.bak: .bak.1 .. .bak.<this>. Reached only by a
// folder full of earlier backups; the save then fails rather than lose one.
constexpr int kMaxBackupSuffix = 9999;

FavoriteList EmptyList() {
    return FavoriteList{{std::string()}, {ColorValue{0}}};
}

// What the file holds after a name is written: the INI layer writes a value only up
// to its first CR, LF or NUL, as a value cannot span lines.
std::string_view OneLine(std::string_view name) {
    const std::size_t cut = name.find_first_of(std::string_view("\0\r\n", 3));
    return cut == std::string_view::npos ? name : name.substr(0, cut);
}

// The value of a "key=value" line of a section: everything after the first "=", so a
// name holding "=" comes back whole. False for a line without "=".
bool LineValue(const std::string& line, std::string_view& value) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    value = std::string_view(line).substr(eq + 1);
    return true;
}

// A colour code is an optional minus and at least one decimal digit; from there on it
// is read as every integer of the data files is (IniParseInt: the digits up to the
// first other character, saturating to the 32-bit range). A code that does not begin
// with a number ("", "abc", "-", "+5") is damage, not black.
bool ParseCode(std::string_view text, ColorValue& code) {
    const std::size_t first = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (first >= text.size() || text[first] < '0' || text[first] > '9') return false;
    code = IniParseInt(text);
    return true;
}

// Reads the whole list, or nothing: `list` is set only on success.
bool ReadList(const std::string& path, FavoriteList& list) {
    // Indexes are 16-bit: a count beyond that range is damage, not a count to cut.
    const std::int32_t count = IniGetInt(path, kGeneral, "ColNum");
    if (count <= 0 || count > kMaxFavorites) return false;
    const auto n = static_cast<std::size_t>(count);

    // The lines are taken in file order, the key names are not looked at. The INI
    // layer does not count lines without "=" (nor comments) as lines of a section.
    const std::vector<std::string> nameLines = IniGetSection(path, kNameSection);
    const std::vector<std::string> codeLines = IniGetSection(path, kCodeSection);
    if (nameLines.size() < n || codeLines.size() < n) return false;

    FavoriteList read;
    read.names.reserve(n);
    read.codes.reserve(n);
    for (std::size_t j = 0; j < n; ++j) {
        std::string_view name;
        std::string_view codeText;
        ColorValue code = 0;
        if (!LineValue(nameLines[j], name) || !LineValue(codeLines[j], codeText) ||
            !ParseCode(codeText, code)) {
            return false;
        }
        read.names.emplace_back(name);
        read.codes.push_back(code);
    }
    list = std::move(read);
    return true;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // A dangling symlink counts too: renaming onto it would replace the link.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The first of path.bak, path.bak.1, path.bak.2, ... that does not exist; "" when
// every one does.
std::string FreeBackupPath(const std::string& path) {
    const std::string base = path + ".bak";
    if (!Exists(base)) return base;
    for (int i = 1; i <= kMaxBackupSuffix; ++i) {
        std::string candidate = base + "." + std::to_string(i);
        if (!Exists(candidate)) return candidate;
    }
    return std::string();
}

}  // namespace

FavoriteStore::FavoriteStore(std::string path)
    : path_(std::move(path)), backupPath_(path_ + ".bak") {}

bool FavoriteStore::LoadFavorites(FavoriteList& list) {
    storedNames_.clear();
    storedCodes_.clear();
    unreadableOnDisk_ = false;

    fileio::Stamp stamp;
    const fileio::State state = fileio::Stat(path_, stamp);
    // A folder, a FIFO or a file that cannot be read is never opened as a list; like a
    // damaged file it is kept aside by the first save instead of being lost.
    if (state != fileio::State::Present || !ReadList(path_, list)) {
        unreadableOnDisk_ = state != fileio::State::Missing;
        if (unreadableOnDisk_) {
            // Where it would go now; the save looks again, as the folder may change.
            if (std::string backup = FreeBackupPath(path_); !backup.empty()) {
                backupPath_ = std::move(backup);
            }
        }
        list = EmptyList();
        return false;
    }
    storedNames_ = list.names;
    storedCodes_ = list.codes;
    return true;
}

bool FavoriteStore::CopyToBackup() {
    if (unreadableOnDisk_) return true;
    std::string content;
    fileio::Stamp stamp;
    switch (fileio::ReadWhole(path_, content, stamp)) {
        case fileio::State::Missing:
            return true;
        case fileio::State::Unreadable:
            return false;
        case fileio::State::Present:
            break;
    }
    const std::string backup = path_ + ".bak";
    FavoriteList earlier;
    if (Exists(backup) && !ReadList(backup, earlier)) {
        const std::string aside = FreeBackupPath(path_);
        std::error_code ec;
        if (aside.empty()) return false;
        std::filesystem::rename(backup, aside, ec);
        if (ec) return false;
    }
    fileio::Stamp written;
    return fileio::ReplaceAtomically(backup, content, stamp.permissions & 07777, /*durable=*/true,
                                     written);
}

FavoriteStore::SaveOutcome FavoriteStore::SaveFavorites(const FavoriteList& list) {
    const std::size_t n = list.names.size();
    // A list longer than 16-bit indexes address would not read back, and one without
    // entries is not a list: nothing is written for either.
    if (n == 0 || n > static_cast<std::size_t>(kMaxFavorites) || list.codes.size() != n) {
        return SaveOutcome::Failed;
    }

    fileio::Stamp stamp;
    const fileio::State state = fileio::Stat(path_, stamp);
    // A file removed since the load holds none of the record: it is written whole
    // rather than as a diff against what is gone.
    const bool fileGone = state == fileio::State::Missing;
    const std::size_t stored = fileGone ? 0 : storedNames_.size();

    // Gathered first and handed to one batch only when the file may be written: a batch
    // commits when it goes, also on an early return.
    struct Put {
        const std::string* section;
        std::string key;
        std::string value;
    };
    std::vector<Put> puts;
    const auto put = [&puts](const std::string& section, std::string key, std::string value) {
        puts.push_back(Put{&section, std::move(key), std::move(value)});
    };
    const auto putName = [&](std::size_t i) {
        put(kNameSection, "FavName" + std::to_string(i), std::string(OneLine(list.names[i])));
    };
    const auto putCode = [&](std::size_t i) {
        put(kCodeSection, "FavCode" + std::to_string(i), std::to_string(list.codes[i]));
    };

    // Entries both the file and the list have: only what changed. The record holds the
    // names as the file holds them, so a name cut to one line compares equal to what
    // was written for it and is not written again.
    const std::size_t common = stored < n ? stored : n;
    for (std::size_t i = 0; i < common; ++i) {
        if (OneLine(list.names[i]) != storedNames_[i]) putName(i);
        if (list.codes[i] != storedCodes_[i]) putCode(i);
    }
    // A new length: the count, then every entry from the old end on. Lines beyond the
    // new count stay in the file; the reader ignores them.
    if (stored != n) {
        put(kGeneral, "ColNum", std::to_string(n));
        for (std::size_t i = stored; i < n; ++i) {
            putName(i);
            putCode(i);
        }
    }
    if (puts.empty()) return SaveOutcome::Unchanged;

    bool setAside = false;
    if (unreadableOnDisk_ && !fileGone) {
        // The file the load could not read may hold favourites worth recovering: it is
        // moved aside whole, never merged into or replaced.
        const std::string backup = FreeBackupPath(path_);
        if (backup.empty()) return SaveOutcome::Failed;
        std::error_code ec;
        std::filesystem::rename(path_, backup, ec);
        if (ec) return SaveOutcome::Failed;
        backupPath_ = backup;
        setAside = true;
    }
    // Once it is gone from the path (moved aside, or removed by the user), the new
    // file is simply created.
    if (fileGone || setAside) unreadableOnDisk_ = false;

    // One atomic replace of the file, however many keys changed.
    IniBatch batch(path_);
    for (const Put& p : puts) batch.Put(*p.section, p.key, p.value);
    if (!batch.Commit()) return SaveOutcome::Failed;

    storedNames_.resize(n);
    storedCodes_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::string_view name = OneLine(list.names[i]);
        if (storedNames_[i] != name) storedNames_[i] = name;
        storedCodes_[i] = list.codes[i];
    }
    return setAside ? SaveOutcome::SetAside : SaveOutcome::Written;
}

}  // namespace quelda
