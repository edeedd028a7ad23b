#pragma once
// The options dialog's Pick page without its controls: the area the dropper
// averages and the opt-in global pick key, filled from the settings in use and stored
// by OK. Standard library only.

#include <array>
#include <string>

#include "settings/dropper_settings.h"

namespace quelda {

/// The sides of the area option buttons, by button index: 1, 3 x 3, 5 x 5 pixels.
constexpr std::array<int, 3> kPickSideValues{1, 3, 5};

/// What the Pick page shows.
struct DropperControls {
    int side = 0;  // the selected area button, -1 for none
    bool globalKey = false;
    int keyCode = 0;  // the key in the key box (a Windows virtual-key code) and its mask
    int shift = 0;
    friend bool operator==(const DropperControls&, const DropperControls&) = default;
};

DropperControls LoadDropperControls(const DropperSettings& inUse);
/// A key that reached the key box. A modifier pressed alone is no key for a global
/// key: the box keeps the key it had. False then.
bool CaptureGlobalKey(DropperControls& c, int keyCode, int shift);
/// The text the key box shows ("Ctrl + Alt + P").
std::string GlobalKeyText(const DropperControls& c);
/// The settings the controls stand for; an area with no button selected keeps the one
/// in use.
DropperSettings DropperFromControls(const DropperControls& c, const DropperSettings& inUse);

}  // namespace quelda
