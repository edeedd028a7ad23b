/*
 * Moves favourites between the in-memory list and palette files, and reports each outcome as a
 * PaletteTransfer whose message can be shown as it is. An import reads the file, builds a longer
 * copy of the list, backs up the stored favourites, saves the copy and only then hands it to the
 * caller. An export filters the list into a palette, turns that into text and replaces the target
 * file in one step.
 */
#include "state/favorite_palette.h"

#include <algorithm>
#include <optional>

#include "settings/file_io.h"

namespace quelda {

namespace {

std::string FileName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Colours(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " colour" : " colours");
}

// The empty list is not zero rows but one row without a name; its colour is not looked at.
bool IsEmptyList(const FavoriteList& list) {
    return list.names.size() == 1 && list.names[0].empty() && list.codes.size() == 1;
}

PaletteTransfer Refusal(std::string message) {
    PaletteTransfer t;
    t.message = std::move(message);
    return t;
}

}  // namespace

// Stops at the shorter of the two vectors, so unequal lengths cannot read past an end. Codes are
// cut to 24 bits, as a stored code may be any 32-bit integer: -1 becomes 16777215 (FFFFFF).
Palette FavoritesAsPalette(const FavoriteList& list) {
    Palette palette;
    const std::size_t n = std::min(list.names.size(), list.codes.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (list.names[i].empty()) continue;  // an empty row holds no favourite
        palette.push_back(PaletteEntry{list.names[i], list.codes[i] & 0xFFFFFF});
    }
    return palette;
}

PaletteTransfer ImportPaletteFile(FavoriteStore& store, FavoriteList& list,
                                  const std::string& file) {
    const std::string shown = FileName(file);
    PaletteRead read = ReadPaletteFile(file);
    if (!read.ok) return Refusal("Not imported: " + read.error);
    if (read.entries.empty() && read.leftOut == 0)
        return Refusal("Not imported: " + shown + " holds no colour.");

    FavoriteList grown = IsEmptyList(list) ? FavoriteList{} : list;
    // The inner min keeps the unsigned subtraction from wrapping: a list already over the limit
    // gives room 0, not a huge number.
    const std::size_t room = static_cast<std::size_t>(kMaxFavorites) -
                             std::min(grown.names.size(), static_cast<std::size_t>(kMaxFavorites));
    const std::size_t take = std::min(room, read.entries.size());
    if (take == 0)
        return Refusal("Not imported: the favourites are full (" + std::to_string(kMaxFavorites) +
                       " at most).");
    for (std::size_t i = 0; i < take; ++i) {
        PaletteEntry& e = read.entries[i];
        // A colour needs some name here, since a row with an empty one counts as no favourite and
        // an export would skip it.
        grown.names.push_back(e.name.empty() ? "#" + ColorToHex(e.color) : std::move(e.name));
        grown.codes.push_back(e.color);
    }
    // Must come before the save, so that the backup holds the favourites as they were without the
    // import.
    if (!store.CopyToBackup())
        return Refusal("Not imported: favorite.ini could not be copied to favorite.ini.bak.");
    switch (store.SaveFavorites(grown)) {
        case FavoriteStore::SaveOutcome::Written:
        case FavoriteStore::SaveOutcome::SetAside:
        case FavoriteStore::SaveOutcome::Unchanged:
            break;
        case FavoriteStore::SaveOutcome::Failed:
            return Refusal("Not imported: the favourites could not be saved.");
    }
    list = std::move(grown);
    PaletteTransfer t;
    t.ok = true;
    t.colors = take;
    // With 10 entries read, room for 4 and 2 already dropped by the reader, this gives 10 - 4 + 2
    // = 8.
    t.leftOut = read.entries.size() - take + read.leftOut;
    t.message = "Imported " + Colours(take) + " from " + shown;
    if (t.leftOut > 0)
        t.message += "; " + Colours(t.leftOut) + " left out (the list holds " +
                     std::to_string(kMaxFavorites) + " at most)";
    return t;
}

PaletteTransfer ExportPaletteFile(const FavoriteList& list, const std::string& file,
                                  const PaletteWriteOptions& options) {
    const std::optional<PaletteFormat> format = FormatFromExtension(file);
    if (!format)
        return Refusal("Not exported: " + FileName(file) +
                       " has no palette extension (.gpl, .ase, .css, .json or .txt).");
    const Palette palette = FavoritesAsPalette(list);
    if (palette.empty()) return Refusal("Not exported: there is no favourite.");
    const std::string content = WritePalette(palette, *format, options);
    // An existing file keeps its permissions; a new one gets the defaults.
    fileio::Stamp stamp;
    std::optional<unsigned> mode;
    if (fileio::Stat(file, stamp) == fileio::State::Present) mode = stamp.permissions & 07777;
    if (!fileio::ReplaceAtomically(file, content, mode, /*durable=*/true, stamp))
        return Refusal("Not exported: " + file + " could not be written.");
    PaletteTransfer t;
    t.ok = true;
    t.colors = palette.size();
    t.message = "Exported " + Colours(palette.size()) + " to " + FileName(file);
    return t;
}

}  // namespace quelda
