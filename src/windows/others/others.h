#pragma once
// The Others window: the screen picker with its magnifier, Reverse, Randomize and
// the random mode button.

#include <memory>

#include "colour/colour.h"
#include "commands/host.h"
#include "platform/platform.h"

namespace quelda {

class FrmOthr : public WindowHandler {
public:
    FrmOthr(Platform& platform, Host& host);
    ~FrmOthr() override;

    /// Creates the window hidden (114 x 138), reads its texts, draws it.
    void Form_Load();
    void Form_Unload();
    Window& GetWindow();

    // WindowHandler
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseMove(int buttons, int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void KeyDown(int keyCode, int shift) override;
    void CloseRequest() override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace quelda
