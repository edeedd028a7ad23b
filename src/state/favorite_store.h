#pragma once
// favorite.ini: the favourite colours on disk, and the record of what the file holds
// so that every save writes only what changed.
//
// The file has three sections: GENERAL with ColNum (the number of entries), COLOR NAME
// with FavName0..FavName<n-1>, and COLOR CODE with FavCode0.. (decimal ColorValue).
// The lines of the two list sections are read in file order, not by key name.

#include <string>
#include <vector>

#include "colour/colour.h"

namespace quelda {

/// The most entries a list may hold: indexes are 16-bit.
constexpr int kMaxFavorites = 32767;

struct FavoriteList {
    std::vector<std::string> names;  // UTF-8, one line each; "" is an empty row
    std::vector<ColorValue> codes;   // as long as names
};

class FavoriteStore {
  public:
    enum class SaveOutcome {
        Written,    // the changes are on disk (one atomic replace of the file)
        Unchanged,  // nothing differed: nothing was written
        SetAside,   // written, after the unreadable file found at load was kept as
                    // BackupPath()
        Failed,     // nothing could be written; the stored record is unchanged
    };

    /// path: the data folder's favorite.ini.
    explicit FavoriteStore(std::string path);

    /// Reads the file into `list`. False when it is missing or cannot be read (no
    /// permission, damaged): `list` is then the empty list (one entry, name "", colour
    /// 0) and the stored record is empty.
    bool LoadFavorites(FavoriteList& list);
    /// Writes what differs between `list` and the stored record, all in one batch, and
    /// brings the record up to date. Names are written up to their first CR, LF or NUL,
    /// and the record holds them so. A list without entries, longer than kMaxFavorites
    /// or with codes not as long as names is not written (Failed).
    SaveOutcome SaveFavorites(const FavoriteList& list);

    /// Copies favorite.ini as it is to favorite.ini.bak (one atomic replace), before a
    /// change that rewrites much of it (an import). A favorite.ini.bak that is no
    /// readable list (a damaged file kept aside) is first moved to a free .bak.N, so no
    /// backup is lost. True when the copy is made or there is nothing to copy (no file,
    /// or an unreadable one, which the next save keeps aside itself).
    bool CopyToBackup();

    const std::vector<std::string>& StoredNames() const { return storedNames_; }
    const std::vector<ColorValue>& StoredCodes() const { return storedCodes_; }
    const std::string& Path() const { return path_; }
    /// Where an unreadable favorite.ini was (or will be) kept by the first save.
    const std::string& BackupPath() const { return backupPath_; }

  private:
    std::string path_;
    std::string backupPath_;
    std::vector<std::string> storedNames_;
    std::vector<ColorValue> storedCodes_;
    bool unreadableOnDisk_ = false;  // the load found a file it could not read
};

}  // namespace quelda
