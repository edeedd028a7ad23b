// Quelda's entry point: the command line, the Qt platform, the dropper cursor, then the
// program module's start-up; from there on the program lives on window events.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <string>

#include "platform/qt/qt_platform.h"
#include "resources/builtin.h"
#include "settings/appdir.h"
#include "settings/file_io.h"
#include "windows/main/mdlmain.h"

namespace {

constexpr char kVersion[] = "1.01";

// Exit status of a command line the program does not understand (2, as getopt tools
// use); status 1 stays for failures at run time.
constexpr int kUsageError = 2;

// Options that the GUI layers of Qt take out of argv while the QApplication is made
// (QGuiApplication, the platform plug-in, QApplication), and whether each is followed
// by a value. The check before the platform exists must let them through; whatever the
// platform in use did not take is reported by the check after it.
struct QtOption {
    const char* name;
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"display", true},       {"geometry", true},
    {"title", true},         {"icon", true},
    {"name", true},          {"visual", true},
    {"sync", false},         {"nograb", false},
    {"dograb", false},       {"style", true},
    {"stylesheet", true},    {"widgetcount", false},
};

enum class CommandLine { Run, Help, Version, Error };

struct ParsedCommandLine {
    CommandLine what = CommandLine::Run;
    QString usage;  // the help text, for Help and Error
    QString error;  // the parser's message, for Error
};

// Single-dash words are whole option names (-platform, -display as Qt spells them),
// never bundles of one-letter options.
ParsedCommandLine ParseCommandLine(const QStringList& arguments, bool withQtOptions) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Help and version are made by hand: addHelpOption() also offers --help-all, whose
    // list of Qt's options only process() can print.
    const QCommandLineOption help({"h", "help"}, "Displays this help.");
    const QCommandLineOption version({"v", "version"}, "Displays version information.");
    parser.addOption(help);
    parser.addOption(version);
    if (withQtOptions) {
        for (const QtOption& qt : kQtOptions) {
            QCommandLineOption option(QString::fromLatin1(qt.name));
            if (qt.takesValue) option.setValueName("value");
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }
    ParsedCommandLine result;
    if (!parser.parse(arguments)) {
        result.what = CommandLine::Error;
        result.error = parser.errorText();
    } else if (parser.isSet(help)) {
        result.what = CommandLine::Help;
    } else if (parser.isSet(version)) {
        result.what = CommandLine::Version;
    }
    if (result.what != CommandLine::Run) result.usage = parser.helpText();
    return result;
}

// Prints what the command line asked for; returns the exit status, or -1 to run.
int Answer(const ParsedCommandLine& line) {
    switch (line.what) {
        case CommandLine::Run:
            return -1;
        case CommandLine::Help:
            std::fputs(line.usage.toLocal8Bit().constData(), stdout);
            return 0;
        case CommandLine::Version:
            std::printf("Quelda %s\n", kVersion);
            return 0;
        case CommandLine::Error:
            std::fprintf(stderr, "quelda: %s\n\n%s", line.error.toLocal8Bit().constData(),
                         line.usage.toLocal8Bit().constData());
            return kUsageError;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // First check, before the platform: the xcb plug-in aborts without a display, yet
    // --help, --version and a mistyped option must be answered anywhere (a terminal
    // over ssh, a build machine). QCommandLineParser::parse() needs no application
    // object, so a plain list made from argv is enough, and a start without arguments
    // makes the platform exactly as before.
    if (argc > 1) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        if (ParseCommandLine(arguments, /*withQtOptions=*/true).what != CommandLine::Run) {
            // The usage names the program as it was called, which takes an application
            // object; a QCoreApplication needs no display, and nothing follows it.
            QCoreApplication reporter(argc, argv);
            return Answer(ParseCommandLine(QCoreApplication::arguments(), /*withQtOptions=*/true));
        }
    }
    quelda::PrepareQtEnvironment();
    quelda::QtPlatform platform(argc, argv);
    // Second check, on what Qt left of the command line: an option of Qt that the
    // platform in use does not know is still there, and is an error like any other.
    if (const int status = Answer(ParseCommandLine(QCoreApplication::arguments(),
                                                   /*withQtOptions=*/false));
        status >= 0) {
        return status;
    }
    platform.SetCustomCursor(quelda::DropperCursor());
    int result = 0;
    {
        // The module and its windows must be gone before the platform.
        // Where the system cannot name the executable's path, Qt's folder of the
        // application is the next best answer (never the current folder).
        std::string appDir = quelda::AppDir();
        if (appDir.empty()) {
            appDir =
                quelda::WithTrailingSlash(QCoreApplication::applicationDirPath().toStdString());
        }
        // Temporary files that earlier runs, killed in the middle of a write, left
        // beside the data files.
        quelda::fileio::RemoveStaleTemporaries(appDir);
        quelda::MdlMain app(platform, appDir);
        if (!app.Main()) return 0;
        result = platform.Run();
        app.Shutdown();
    }
    return result;
}
