// The favourite window's palette commands: the file dialogs, the import and export
// (state/favorite_palette.h) and their reports on the message line.

#include "windows/favorites/favorites_palette.h"

#include <utility>

#include "colour/css_color.h"
#include "commands/copytext.h"
#include "settings/webcolors.h"
#include "state/favorite_palette.h"
#include "windows/favorites/favorites_window.h"

namespace quelda {

namespace {

// Brings palettes into the favourite list and writes the list out, each command in two halves.
// ImportPalette and ExportPalette ask for a path and stop silently when it comes back empty;
// ImportPaletteFrom and ExportPaletteTo do the transfer and put its message on the tooltip,
// whether or not it worked. All four return at once before loading or after unloading.
constexpr const char* kImportTitle = "Quelda - Import Palette";
constexpr const char* kExportTitle = "Quelda - Export Palette";

}  // namespace

std::vector<FileType> PaletteFileTypes(FileDialogMode mode) {
    std::vector<FileType> formats = {
        {"GIMP palette", "gpl"}, {"Adobe swatch exchange", "ase"},
        {"Stylesheet", "css"},   {"JSON", "json"},
        {"Plain text", "txt"},
    };
    if (mode == FileDialogMode::Save) return formats;
    std::vector<FileType> types = {{"Palettes", "gpl ase css json tokens txt"}};
    // Index 3 is the JSON entry above, so the order of the formats matters here. Saving has
    // already returned and offers json alone.
    formats[3].extensions = "json tokens";
    types.insert(types.end(), formats.begin(), formats.end());
    types.push_back({"All files", ""});
    return types;
}

PaletteWriteOptions PaletteOptionsFor(int way, std::function<std::string(ColorValue)> webName) {
    PaletteWriteOptions options;
    options.title = "Quelda favourites";
    options.textCode = [way, webName = std::move(webName)](ColorValue color) {
        // Ways 0 to 2 go through CodeText; any other value, a negative one included, is cast to
        // CodeForm unchecked.
        if (way >= 0 && way <= 2) return CodeText(color, way, webName);
        return CssCode(color, static_cast<CodeForm>(way));
    };
    return options;
}

std::string WithChosenExtension(const ChosenFile& chosen, const std::vector<FileType>& types) {
    // A recognised extension wins over the type chosen in the dialog.
    if (chosen.path.empty() || FormatFromExtension(chosen.path)) return chosen.path;
    if (chosen.type < 0 || static_cast<std::size_t>(chosen.type) >= types.size())
        return chosen.path;
    const std::string& extensions = types[static_cast<std::size_t>(chosen.type)].extensions;
    // Without a space, find gives npos and the whole string is taken. "json tokens" gives "json",
    // so "sky" becomes "sky.json".
    const std::string first = extensions.substr(0, extensions.find(' '));
    return first.empty() ? chosen.path : chosen.path + "." + first;
}

void FavoritesWindow::ImportPalette() {
    if (!Loaded() || unloaded_) return;
    const ChosenFile chosen = platform_.ChooseFile(FileDialogMode::Open, kImportTitle,
                                                   PaletteFileTypes(FileDialogMode::Open), "");
    if (!chosen.path.empty()) ImportPaletteFrom(chosen.path);
}

void FavoritesWindow::ExportPalette() {
    if (!Loaded() || unloaded_) return;
    // The same list must reach the dialog and WithChosenExtension, because chosen.type is an index
    // into it.
    const std::vector<FileType> types = PaletteFileTypes(FileDialogMode::Save);
    const ChosenFile chosen = platform_.ChooseFile(FileDialogMode::Save, kExportTitle, types, "");
    if (!chosen.path.empty()) ExportPaletteTo(WithChosenExtension(chosen, types));
}

void FavoritesWindow::ImportPaletteFrom(const std::string& path) {
    if (!Loaded() || unloaded_) return;
    if (editing_) CommitName();  // the name being typed is kept before the list grows
    // Read before the import changes the list. With no selection Press refuses the rows, so a
    // successful import then selects entry 0, before RedrawRows picks the frame colours.
    const bool wasEmpty = selectedIndex_ < 0;
    const PaletteTransfer done = ImportPaletteFile(*store_, list_, path);
    if (done.ok) {
        if (wasEmpty) SelectColor(0);
        RedrawRows();
    }
    host_.SetToolTip(done.message, kReportHold);
}

void FavoritesWindow::ExportPaletteTo(const std::string& path) {
    if (!Loaded() || unloaded_) return;
    // Puts the name being typed into list_, so the exported palette carries it.
    if (editing_) CommitName();
    const PaletteWriteOptions options =
        PaletteOptionsFor(settings_.mainCodeForm, [this](ColorValue color) {
            return FindWebColorName(host_.WebColorDir(), host_.WebColors(), color);
        });
    host_.SetToolTip(ExportPaletteFile(list_, path, options).message, kReportHold);
}

}  // namespace quelda
