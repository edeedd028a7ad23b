// Quelda's entry point: the Qt platform, the dropper cursor, then the program
// module's start-up; from there on the program lives on window events.

#include <QCoreApplication>
#include <string>

#include "platform/qt/qt_platform.h"
#include "resources/builtin.h"
#include "settings/appdir.h"
#include "settings/file_io.h"
#include "windows/main/mdlmain.h"

int main(int argc, char** argv) {
    quelda::PrepareQtEnvironment();
    quelda::QtPlatform platform(argc, argv);
    platform.SetCustomCursor(quelda::DropperCursor());
    int result = 0;
    {
        // The module and its windows must be gone before the platform.
        // Where the system cannot name the executable's path, Qt's folder of the
        // application is the next best answer (never the current folder).
        std::string appDir = quelda::AppDir();
        if (appDir.empty()) {
            appDir = quelda::WithTrailingSlash(
                QCoreApplication::applicationDirPath().toStdString());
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
