// Quelda's entry point: the Qt platform, the dropper cursor, then the program
// module's start-up; from there on the program lives on window events.

#include "platform/qt/qt_platform.h"
#include "resources/builtin.h"
#include "settings/appdir.h"
#include "windows/main/mdlmain.h"

int main(int argc, char** argv) {
    quelda::PrepareQtEnvironment();
    quelda::QtPlatform platform(argc, argv);
    platform.SetCustomCursor(quelda::DropperCursor());
    int result = 0;
    {
        // The module and its windows must be gone before the platform.
        quelda::MdlMain app(platform, quelda::AppDir());
        if (!app.Main()) return 0;
        result = platform.Run();
    }
    return result;
}
