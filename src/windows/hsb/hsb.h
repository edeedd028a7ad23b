#pragma once
// The HSB window: hue bar, saturation/brightness graph, knobs, picking by dragging
// with guide lines, resizing in steps of 20.

#include <array>
#include <memory>
#include <string>

#include "colour/colour.h"
#include "commands/host.h"
#include "platform/platform.h"

namespace quelda {

class FrmHSB : public WindowHandler {
public:
    FrmHSB(Platform& platform, Host& host);
    ~FrmHSB() override;

    /// Creates the window hidden ("Quelda - HSB", HSBW x HSBW - 7), reads its settings
    /// and texts, draws it. The caller installs the window procedure afterwards.
    void Form_Load();
    /// Stores the width when "Former size" is on.
    void Form_Unload();
    Window& GetWindow();

    /// Shows a colour (called when a slot changes or the focus moves).
    void SetHSB2(ColorValue lngCol);
    const HsbValue& CurHSB() const;

    // WindowHandler
    void MouseDown(int button, int shift, int x, int y) override;
    void MouseMove(int buttons, int shift, int x, int y) override;
    void MouseUp(int button, int shift, int x, int y) override;
    void KeyDown(int keyCode, int shift) override;
    void CloseRequest() override;
    void Resized() override;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace quelda
