#pragma once
// The favourites to and from palette files (palette/palette.h): an import appends the
// file's colours to the list and saves it once; an export writes the list as a
// palette. Shared by the favourite window's menu and the command line.

#include <cstddef>
#include <string>

#include "palette/palette.h"
#include "state/favorite_store.h"

namespace quelda {

struct PaletteTransfer {
    bool ok = false;
    std::size_t colors = 0;   // colours imported, or written
    std::size_t leftOut = 0;  // import: colours of the file that did not fit
    std::string message;      // for the message line or the terminal
};

/// Reads the palette file and appends its colours to `list` (the empty list is
/// replaced), as many as fit below kMaxFavorites; a colour without a name is named
/// "#RRGGBB". Then favorite.ini is copied to favorite.ini.bak and the list saved in
/// one atomic replace. When the file cannot be read, holds no colour, nothing fits,
/// the copy or the save fails, `list` and favorite.ini stay as they were.
PaletteTransfer ImportPaletteFile(FavoriteStore& store, FavoriteList& list,
                                  const std::string& file);

/// Writes the favourites (the empty rows left out) to `file` in the format its
/// extension names, with one atomic replace. Nothing is written when the extension
/// names no format or there is no favourite.
PaletteTransfer ExportPaletteFile(const FavoriteList& list, const std::string& file,
                                  const PaletteWriteOptions& options = {});

/// The entries of the list that are favourites (those with a name), in order.
Palette FavoritesAsPalette(const FavoriteList& list);

}  // namespace quelda
