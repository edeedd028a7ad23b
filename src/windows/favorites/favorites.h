#pragma once
// The favourite window: its frame, close button, moving and menu. The favourite
// list and its commands are not built yet; ColorAdd, ColorDelete and ColorRename
// are the hooks the dispatcher and the favourite menu already call.

#include <memory>

#include "commands/host.h"
#include "platform/platform.h"

namespace quelda {

class FrmFvrt : public WindowHandler {
  public:
    FrmFvrt(Platform& platform, Host& host);
    ~FrmFvrt() override;

    /// Creates the window hidden ("Quelda - Favorite", 150 x 165), reads its texts,
    /// draws it. The caller installs the window procedure afterwards.
    void Form_Load();
    void Form_Unload();
    Window& GetWindow();

    /// Adds the focused colour to the list (no list yet: does nothing).
    void ColorAdd();
    /// Deletes the selected favourite (no list yet: does nothing).
    void ColorDelete();
    /// Renames the selected favourite (no list yet: does nothing).
    void ColorRename();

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
