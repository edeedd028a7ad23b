#pragma once
// The command line's palette work: --export-favorites FILE and --import-favorites FILE
// on the data folder in use, without the GUI (no display needed). Refused while a
// running copy holds that folder: its favourite window owns favorite.ini then.

#include <QCommandLineParser>
#include <string>

#include "settings/data_folder.h"

namespace quelda {

struct PaletteCommand {
    enum class Kind { None, Import, Export };
    Kind kind = Kind::None;
    std::string file;
};

/// Adds the two options to the parser.
void AddPaletteOptions(QCommandLineParser& parser);
/// What the parsed command line asks; "" in error when it is fine (both options at
/// once, or an empty FILE, are errors).
PaletteCommand PaletteCommandOf(const QCommandLineParser& parser, QString& error);
/// Runs it; returns the exit status (0 done, 1 refused or failed), the outcome said on
/// the output stream, a failure on the error stream.
int RunPaletteCommand(const PaletteCommand& command, const DataFolders& folders);

}  // namespace quelda
