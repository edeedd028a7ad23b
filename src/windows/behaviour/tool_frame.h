#pragma once
// A framed tool window that so far has only its frame, its close button, moving by
// its body, its pop-up menu and key forwarding. The sample and favourite windows
// start from it; their lists draw on top of it.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "commands/host.h"
#include "platform/platform.h"
#include "windows/behaviour/skinned.h"

namespace quelda {

/// One frame piece from the skin: copied once, or repeated every 10 pixels along x
/// (or y) from `from` while the position stays at most `limit`.
struct FrameTile {
    enum Repeat { Once, AlongX, AlongY };
    int dx, dy, w, h, sx, sy;
    Repeat repeat;
    int from, limit;
};

/// Copies the pieces in order; later pieces cover earlier ones.
void DrawFrameTiles(Surface& back, const Surface& skin, std::span<const FrameTile> tiles);

struct ToolFrameLayout {
    const char* caption;
    int width, height;                // client pixels
    std::span<const FrameTile> frame;
    ButtonRect close;                 // the close button's hot area
    int closeMaskX, closeMaskY;       // its mask in the skin
    int closePictureX, closePictureY; // its state 0 picture; states 1, 2 follow to the right
    int ownAction;                    // the action that shows and hides the window
    MenuKind menu;                    // opened by a right-button release
    const char* textKeyPrefix;        // caption.ini TOOLTIP keys
    std::vector<std::string> builtInTexts;
    int textClose, textWindow;        // which texts name the close button and the window
};

class ToolFrameWindow : public WindowHandler {
public:
    ToolFrameWindow(Platform& platform, Host& host, const ToolFrameLayout& layout);
    ~ToolFrameWindow() override;

    /// Creates the window hidden, reads its texts, draws it. The caller installs the
    /// window procedure afterwards.
    void Form_Load();
    void Form_Unload();
    Window& GetWindow();

    // WindowHandler
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseMove(int buttons, int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void KeyDown(int keyCode, int shift) override;
    void CloseRequest() override;

private:
    void DrawWindow();
    /// The close sprite in `state` (-1: its own); state 3 looks released.
    void DrawClose(int state);

    Platform& platform_;
    Host& host_;
    const ToolFrameLayout& layout_;
    std::unique_ptr<Window> window_;
    std::vector<std::string> toolTexts_;
    ButtonRect close_;
};

}  // namespace quelda
