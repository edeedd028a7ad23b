#pragma once
// The sample window: its frame, close button, moving and menu. The list of the
// 140 web colours is not drawn yet.

#include <memory>

#include "commands/host.h"
#include "platform/platform.h"

namespace quelda {

class FrmSmpl : public WindowHandler {
  public:
    FrmSmpl(Platform& platform, Host& host);
    ~FrmSmpl() override;

    /// Creates the window hidden ("Quelda - Sample", 120 x 132), reads its texts,
    /// draws it. The caller installs the window procedure afterwards.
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
