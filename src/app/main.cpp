// Quelda's entry point: the command line, the Qt platform, the dropper cursor, then the
// program module's start-up; from there on the program lives on window events.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/convert_command.h"
#include "app/palette_cli.h"
#include "commands/copytext.h"
#include "platform/qt/qt_instance.h"
#include "platform/qt/qt_pick.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_signals.h"
#include "resources/builtin.h"
#include "settings/appdir.h"
#include "settings/data_folder.h"
#include "settings/file_io.h"
#include "settings/settings.h"
#include "settings/translations.h"
#include "settings/webcolors.h"
#include "windows/main/program.h"

namespace {

constexpr char kVersion[] = "1.01";

// Exit status of a command line the program does not understand (2, as getopt tools
// use); status 1 stays for failures at run time (and a cancelled --pick).
constexpr int kUsageError = 2;
constexpr int kFailure = 1;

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
    QString usage;         // the help text, for Help and Error
    QString error;         // the parser's message, for Error
    QString configDir;     // --config-dir, "" when absent
    bool pick = false;     // --pick
    int average = 1;       // --average: the side of the square --pick averages
    bool dropper = false;  // --dropper
    // --convert CODE... / --contrast TEXT BACKGROUND, answered without a display.
    bool convert = false;
    bool contrast = false;
    int form = -1;  // --format: a code form, -1 when absent
    QStringList codes;
    quelda::PaletteCommand palette;  // --export-favorites, --import-favorites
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
    const QCommandLineOption configDir("config-dir",
                                       "Keeps the settings and every other file in <dir>.", "dir");
    const QCommandLineOption pick(
        "pick", "Picks one screen pixel with a click and prints its code (Escape cancels).");
    const QCommandLineOption average(
        "average", "With --pick: takes the mean of <n> x <n> screen pixels (1, 3 or 5).", "n");
    const QCommandLineOption dropper(
        "dropper",
        "Starts the dropper of the running Quelda (or starts Quelda): the colour under a "
        "click goes into the focused slot and onto the clipboard (Escape cancels).");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(configDir);
    parser.addOption(pick);
    quelda::AddPaletteOptions(parser);
    const QCommandLineOption convert(
        "convert",
        "Prints each colour code given (any CSS colour, (r,g,b) or RRGGBB) in the form of "
        "--format, or in every form as lines <form>TAB<code>; - reads codes from standard "
        "input, one a line.");
    const QCommandLineOption format("format",
                                    QString::fromStdString("The form for --convert and --pick: " +
                                                           quelda::CodeFormWordList() + "."),
                                    "form");
    const QCommandLineOption contrast(
        "contrast",
        "Prints the contrast of the colour <text> on <background>: the WCAG "
        "ratio, its grades and the APCA lightness contrast.");
    parser.addOption(convert);
    parser.addOption(format);
    parser.addOption(contrast);
    parser.addOption(average);
    parser.addOption(dropper);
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
    } else if (parser.isSet(configDir) && parser.value(configDir).isEmpty()) {
        result.what = CommandLine::Error;
        result.error = "--config-dir needs a folder.";
    } else if (parser.isSet(average) && !parser.isSet(pick)) {
        result.what = CommandLine::Error;
        result.error = "--average goes with --pick.";
    } else if (parser.isSet(average) && parser.value(average) != "1" &&
               parser.value(average) != "3" && parser.value(average) != "5") {
        result.what = CommandLine::Error;
        result.error = "--average takes 1, 3 or 5.";
    } else if (parser.isSet(pick) && parser.isSet(dropper)) {
        result.what = CommandLine::Error;
        result.error = "--pick and --dropper do not go together.";
    } else {
        result.configDir = parser.value(configDir);
        result.pick = parser.isSet(pick);
        result.average = parser.isSet(average) ? parser.value(average).toInt() : 1;
        result.dropper = parser.isSet(dropper);
        result.convert = parser.isSet(convert);
        result.contrast = parser.isSet(contrast);
        result.codes = parser.positionalArguments();
        if (parser.isSet(format))
            result.form = quelda::CodeFormFromWord(parser.value(format).toStdString());
        QString error;
        if (result.convert && result.contrast) {
            error = "--convert and --contrast cannot be used together.";
        } else if (parser.isSet(format) && !result.convert && !result.pick) {
            error = "--format goes with --convert or --pick.";
        } else if (parser.isSet(format) && result.form < 0) {
            error = QString::fromStdString("--format takes " + quelda::CodeFormWordList() + ".");
        } else if (result.convert && result.codes.isEmpty()) {
            error = "--convert needs a colour code, or - to read codes from standard input.";
        } else if (result.contrast && result.codes.size() != 2) {
            error = "--contrast needs two colours: the text's and the background's.";
        }
        if (error.isEmpty()) result.palette = quelda::PaletteCommandOf(parser, error);
        if (error.isEmpty() && result.palette.kind != quelda::PaletteCommand::Kind::None &&
            (result.convert || result.contrast || result.pick))
            error = "--export-favorites and --import-favorites go alone.";
        if (!error.isEmpty()) {
            result.what = CommandLine::Error;
            result.error = error;
        }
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

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// Where the screen cannot be read (a Wayland session): the desktop's own picker, waited
// for in a local event loop. Nothing on a cancel; a failure is said on the error stream.
std::optional<quelda::ColorValue> PickFromDesktop(quelda::QtPlatform& platform) {
    std::optional<quelda::DesktopPick> answer;
    QEventLoop loop;
    platform.PickFromDesktop([&](const quelda::DesktopPick& a) {
        answer = a;
        loop.quit();
    });
    if (!answer) loop.exec();
    if (answer->outcome == quelda::DesktopPick::Outcome::Failed)
        std::fprintf(stderr, "quelda: %s\n", answer->error.c_str());
    if (answer->outcome != quelda::DesktopPick::Outcome::Picked) return std::nullopt;
    return answer->color;
}

// --pick: the code of one screen pixel (or of the mean of the `average` x `average`
// pixels around it) on the output stream, in `form` (from --format) or else the main
// window's form (WayMainText of data.ini); 1 when cancelled.
int Pick(quelda::QtPlatform& platform, const quelda::DataFolders& folders, int form, int average) {
    // A folder without data.ini (never started) answers as a first start would.
    quelda::Settings settings;
    const std::string dataIni = folders.data + "data.ini";
    if (platform.FileExists(dataIni)) {
        quelda::LoadStartupSettings(dataIni, settings);
    } else {
        quelda::ParseStartupSettings(quelda::DefaultDataIniLines(), settings);
    }
    const std::string webDir = quelda::SuppliedFileFolder(folders, "webcolor.ini");
    quelda::WebColorTable webColors{};
    const bool haveWebColors = quelda::LoadWebColors(webDir, webColors);
    std::optional<quelda::ColorValue> color;
    if (platform.ScreenReadable()) {
        const quelda::DesktopPick answer =
            quelda::PickScreenPixel(platform, quelda::DropperCursor(), average);
        if (answer.outcome == quelda::DesktopPick::Outcome::Failed)
            std::fprintf(stderr, "quelda: %s\n", answer.error.c_str());
        if (answer.outcome == quelda::DesktopPick::Outcome::Picked) color = answer.color;
    } else {
        if (average > 1)
            std::fputs(
                "quelda: the desktop's colour picker gives one pixel: --average is not applied\n",
                stderr);
        color = PickFromDesktop(platform);
    }
    if (!color) return kFailure;
    const std::string code = quelda::CodeInForm(
        *color, form >= 0 ? form : settings.mainCodeForm, [&](quelda::ColorValue c) {
            return haveWebColors ? quelda::FindWebColorName(webDir, webColors, c) : std::string();
        });
    std::printf("%s\n", code.c_str());
    return 0;
}

// While the platform is made: what Qt says is held back, and when no platform plug-in
// could start (no display, or one that does not answer) the program says so itself and
// ends with status 1, instead of Qt's advice to reinstall it and an abort. What Qt said
// is let through once the platform stands.
class DisplayCheck {
  public:
    DisplayCheck() { previous_ = qInstallMessageHandler(&DisplayCheck::Hold); }
    ~DisplayCheck() {
        qInstallMessageHandler(previous_);
        for (const QString& line : held_)
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        held_.clear();
    }
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

  private:
    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
            const std::string display = Environment("DISPLAY");
            if (display.empty())
                std::fputs("quelda: cannot open display: DISPLAY is not set\n", stderr);
            else
                std::fprintf(stderr, "quelda: cannot open display \"%s\" (DISPLAY)\n",
                             display.c_str());
            std::_Exit(kFailure);
        }
        if (type == QtFatalMsg) {
            for (const QString& line : held_)
                std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            std::fprintf(stderr, "%s\n",
                         qFormatLogMessage(type, context, text).toLocal8Bit().constData());
            return;  // Qt aborts
        }
        held_.push_back(qFormatLogMessage(type, context, text));
    }
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<QString> held_;
};

}  // namespace

int main(int argc, char** argv) {
    // First check, before the platform: the xcb plug-in aborts without a display, yet
    // --help, --version and a mistyped option must be answered anywhere (a terminal
    // over ssh, a build machine). QCommandLineParser::parse() needs no application
    // object, so a plain list made from argv is enough.
    ParsedCommandLine early;  // a start without arguments runs
    if (argc > 1) {
        QStringList arguments;
        for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
        early = ParseCommandLine(arguments, /*withQtOptions=*/true);
        if (early.what != CommandLine::Run) {
            // The usage names the program as it was called, which takes an application
            // object; a QCoreApplication needs no display, and nothing follows it.
            QCoreApplication reporter(argc, argv);
            return Answer(ParseCommandLine(QCoreApplication::arguments(), /*withQtOptions=*/true));
        }
    }

    // Where the program's files are. Where the system cannot name the executable's
    // path, Qt's folder of the application is the next best answer (never the current
    // folder); that one is known once the platform exists.
    quelda::DataFolderInputs inputs;
    inputs.exeDir = quelda::AppDir();
    inputs.configDir = early.configDir.toStdString();
    inputs.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    inputs.home = Environment("HOME");
    // --convert and --contrast: answered here, with no platform, no application object
    // and no claim on the data folder; the folders are looked for only when a web
    // colour name is asked for.
    if (early.convert || early.contrast) {
        std::vector<std::string> codes;
        for (const QString& code : early.codes) codes.push_back(code.toStdString());
        if (early.contrast) return quelda::RunContrast(codes[0], codes[1], stdout, stderr);
        const auto names = quelda::WebColorNames([&inputs]() -> std::string {
            if (inputs.exeDir.empty()) return {};
            return quelda::SuppliedFileFolder(quelda::ResolveDataFolders(inputs), "webcolor.ini");
        });
        return quelda::RunConvert(codes, early.form, names, stdin, stdout, stderr);
    }

    std::optional<quelda::DataFolders> folders;
    if (!inputs.exeDir.empty()) folders = quelda::ResolveDataFolders(inputs);

    // Palette import and export work on the files alone, without a display.
    if (early.palette.kind != quelda::PaletteCommand::Kind::None) {
        if (!folders) {
            const QCoreApplication named(argc, argv);
            inputs.exeDir =
                quelda::WithTrailingSlash(QCoreApplication::applicationDirPath().toStdString());
            folders = quelda::ResolveDataFolders(inputs);
        }
        return quelda::RunPaletteCommand(early.palette, *folders);
    }

    // One program per data folder: a second start shows the running copy's window. It
    // asks before it makes the platform, so it ends without an X connection or fonts.
    // A pick for a script saves no settings and may run beside the program.
    std::optional<quelda::SingleInstance> instance;
    // --dropper asks the running copy to pick; an older copy that does not know the
    // request is told nothing and seems stuck.
    const auto request = early.dropper ? quelda::SingleInstance::Request::Dropper
                                       : quelda::SingleInstance::Request::Show;
    auto claim = [&instance, request](const quelda::DataFolders& f) -> int {
        instance.emplace(f.data);
        switch (instance->Claim(request)) {
            case quelda::SingleInstance::Role::First:
                return -1;
            case quelda::SingleInstance::Role::Running:
                return 0;
            case quelda::SingleInstance::Role::Stuck:
                std::fputs(
                    "quelda: another copy uses these files but seems stuck: it does not answer\n",
                    stderr);
                return kFailure;
        }
        return -1;
    };
    if (folders && !early.pick) {
        if (const int status = claim(*folders); status >= 0) return status;
    }

    quelda::PrepareQtEnvironment();
    std::optional<quelda::QtPlatform> made;
    {
        const DisplayCheck check;
        made.emplace(argc, argv);
    }
    quelda::QtPlatform& platform = *made;
    // Second check, on what Qt left of the command line: an option of Qt that the
    // platform in use does not know is still there, and is an error like any other.
    // Without arguments there is nothing to check.
    const QStringList left = QCoreApplication::arguments();
    const ParsedCommandLine line =
        left.size() > 1 ? ParseCommandLine(left, /*withQtOptions=*/false) : ParsedCommandLine{};
    if (const int status = Answer(line); status >= 0) return status;

    if (!folders) {
        inputs.exeDir =
            quelda::WithTrailingSlash(QCoreApplication::applicationDirPath().toStdString());
        folders = quelda::ResolveDataFolders(inputs);
    }
    if (line.pick) return Pick(platform, *folders, line.form, line.average);
    if (!instance) {
        if (const int status = claim(*folders); status >= 0) return status;
    }

    platform.SetCustomCursor(quelda::DropperCursor());
    int result = 0;
    {
        // The module and its windows must be gone before the platform.
        // Temporary files that earlier runs, killed in the middle of a write, left
        // beside the data files.
        quelda::fileio::RemoveStaleTemporaries(folders->data);
        // The texts in the user's language while the data folder has no caption.ini:
        // the locale as POSIX programs take it, else the system's (Windows).
        std::string locale = quelda::MessagesLocale(
            Environment("LC_ALL"), Environment("LC_MESSAGES"), Environment("LANG"));
        if (locale.empty()) locale = quelda::SystemLocaleName();
        folders->captionTranslation = quelda::CaptionTranslationPath(*folders, locale);
        quelda::Program app(platform, *folders);
        instance->SetOnShow([&app] { app.ShowRunningWindow(); });
        instance->SetOnDropper([&app] { app.StartDropper(); });
        if (!app.Start()) return 0;
        // Started by --dropper: the pick begins once the main window is on the screen.
        if (line.dropper) platform.AfterFirstPaint([&app] { app.StartDropper(); });
        // A signal or the end of the session ends the program as "End" does; the end
        // action runs once, whatever asks for it.
        const quelda::EndRequests endRequests([&app] { app.DoAction(quelda::Action::End); });
        result = platform.Run();
        instance->SetOnDropper(nullptr);
        instance->SetOnShow(nullptr);
        app.Shutdown();
    }
    // The files are saved: a start from now on is the running copy, even while the
    // platform's end still hands the clipboard over.
    instance.reset();
    made.reset();
    return result;
}
