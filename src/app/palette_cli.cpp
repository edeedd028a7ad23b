/*
 * Turns two command-line options into one palette command and carries it out on favorite.ini in
 * the data folder, ending in an exit status. The options are registered first; the parsed line is
 * then reduced to a PaletteCommand, which runs only while the folder's single-instance hold is
 * taken. Import and Export each load the favourites from their own store before they call the
 * shared palette code. A command of kind None has to be filtered out beforehand, because running
 * takes whatever is not Import as Export.
 */
#include "app/palette_cli.h"

#include <cstdio>

#include "commands/copytext.h"
#include "platform/qt/qt_instance.h"
#include "settings/file_io.h"
#include "settings/settings.h"
#include "settings/webcolors.h"
#include "state/favorite_palette.h"
#include "windows/favorites/favorites_palette.h"

namespace quelda {

namespace {

const char* const kExportOption = "export-favorites";
const char* const kImportOption = "import-favorites";

constexpr int kDone = 0;
constexpr int kFailure = 1;

// The ok flag alone picks the stream, the prefix and the exit status, so the three cannot
// disagree.
int Report(const PaletteTransfer& done) {
    std::fprintf(done.ok ? stdout : stderr, "%s%s\n",
                 done.ok ? "" : "quelda: ", done.message.c_str());
    return done.ok ? kDone : kFailure;
}

int Import(const std::string& file, const DataFolders& folders) {
    FavoriteStore store(folders.data + "favorite.ini");
    FavoriteList list;
    store.LoadFavorites(list);  // a missing or unreadable file gives the empty list
    return Report(ImportPaletteFile(store, list, file));
}

int Export(const std::string& file, const DataFolders& folders) {
    FavoriteStore store(folders.data + "favorite.ini");
    FavoriteList list;
    // Ends before ExportPaletteFile is called, so a folder without favourites leaves the target
    // file alone.
    if (!store.LoadFavorites(list)) {
        std::fprintf(stderr, "quelda: Not exported: there are no favourites in %s\n",
                     store.Path().c_str());
        return kFailure;
    }
    // Plain text in the main window's code form, as a start would show it.
    Settings settings;
    const std::string dataIni = folders.data + "data.ini";
    if (fileio::Stamp stamp; fileio::Stat(dataIni, stamp) == fileio::State::Present)
        LoadStartupSettings(dataIni, settings);
    else
        ParseStartupSettings(DefaultDataIniLines(), settings);
    const std::string webDir = SuppliedFileFolder(folders, "webcolor.ini");
    WebColorTable webColors{};
    // When the table does not load, the lambda below answers every colour with an empty name
    // instead of looking it up.
    const bool haveWebColors = LoadWebColors(webDir, webColors);
    const PaletteWriteOptions options =
        PaletteOptionsFor(settings.mainCodeForm, [&](ColorValue color) {
            return haveWebColors ? FindWebColorName(webDir, webColors, color) : std::string();
        });
    return Report(ExportPaletteFile(list, file, options));
}

}  // namespace

void AddPaletteOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(
        kExportOption,
        "Writes the favourites to <file> (.gpl, .ase, .css, .json or .txt) and ends; "
        "refused while Quelda runs on the same folder.",
        "file"));
    parser.addOption(QCommandLineOption(
        kImportOption,
        "Adds the colours of the palette <file> (.gpl, .ase, .css, .json, .txt) to the "
        "favourites and ends; refused while Quelda runs on the same folder.",
        "file"));
}

// error is written only on failure, so it must come in empty; a failure also returns kind None, so
// error has to be looked at before None is taken as nothing asked.
PaletteCommand PaletteCommandOf(const QCommandLineParser& parser, QString& error) {
    PaletteCommand command;
    const bool exporting = parser.isSet(kExportOption);
    const bool importing = parser.isSet(kImportOption);
    if (exporting && importing) {
        error = "--export-favorites and --import-favorites cannot be given together.";
        return command;
    }
    if (!exporting && !importing) return command;
    const QString file = parser.value(exporting ? kExportOption : kImportOption);
    // An option given as --export-favorites= counts as set but has no value, and is caught here.
    if (file.isEmpty()) {
        error = exporting ? "--export-favorites needs a file." : "--import-favorites needs a file.";
        return command;
    }
    command.kind = exporting ? PaletteCommand::Kind::Export : PaletteCommand::Kind::Import;
    command.file = file.toStdString();
    return command;
}

int RunPaletteCommand(const PaletteCommand& command, const DataFolders& folders) {
    // Held for the few milliseconds of the work: a copy started meanwhile waits.
    SingleInstance instance(folders.data);
    if (!instance.TryHold()) {
        std::fprintf(stderr,
                     "quelda: Quelda is running on %s: quit it first, or use Import Palette... "
                     "and Export Palette... in its favourites menu\n",
                     folders.data.c_str());
        return kFailure;
    }
    const int status = command.kind == PaletteCommand::Kind::Import ? Import(command.file, folders)
                                                                    : Export(command.file, folders);
    // Reached after a failure too, and while instance is still in scope.
    fileio::FinishFlushes();
    return status;
}

}  // namespace quelda
