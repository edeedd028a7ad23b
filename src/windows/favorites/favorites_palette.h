#pragma once
// What the favourites' palette commands offer in the file dialogs, and how the plain
// text form writes a code. Shared by the favourite window and the command line.

#include <functional>
#include <string>
#include <vector>

#include "colour/colour.h"
#include "palette/palette.h"
#include "platform/platform.h"

namespace quelda {

/// The types a file dialog lists: for opening, every palette first, then each format,
/// then any file; for saving, each format (GIMP's first).
std::vector<FileType> PaletteFileTypes(FileDialogMode mode);

/// The writers' options: plain text in the code form `way` (WayMainText: 0 "(R,G,B)",
/// 1 "#RRGGBB", 2 the web colour name else form 1, 3.. the CSS forms), `webName`
/// naming a web colour ("" for none).
PaletteWriteOptions PaletteOptionsFor(int way, std::function<std::string(ColorValue)> webName);

/// The path a save dialog gave, with the extension of the type chosen in it added
/// when the name carries no palette extension of its own.
std::string WithChosenExtension(const ChosenFile& chosen, const std::vector<FileType>& types);

}  // namespace quelda
