/*
 * Translates between the dropper settings and the Pick page: loading turns the area's side into a
 * button index, storing turns it back, and a captured key changes the controls alone until the
 * caller takes the result.
 */
#include "windows/options/dropper_options.h"

#include "platform/platform.h"
#include "settings/shortcuts.h"

namespace quelda {

DropperControls LoadDropperControls(const DropperSettings& inUse) {
    DropperControls c;
    // Stays -1 for a side such as 4 that no button has; DropperFromControls then keeps the side in
    // use.
    c.side = -1;
    for (std::size_t i = 0; i < kPickSideValues.size(); ++i)
        if (kPickSideValues[i] == inUse.side) c.side = static_cast<int>(i);
    c.globalKey = inUse.globalKey;
    c.keyCode = inUse.keyCode;
    c.shift = inUse.shift;
    return c;
}

bool CaptureGlobalKey(DropperControls& c, int keyCode, int shift) {
    if (keyCode <= 0 || keyCode > 254) return false;
    if (keyCode == vk::Shift || keyCode == vk::Control || keyCode == vk::Menu) return false;
    c.keyCode = keyCode;
    // Bits outside the three modifier masks are dropped.
    c.shift = shift & (kShiftMask | kCtrlMask | kAltMask);
    return true;
}

std::string GlobalKeyText(const DropperControls& c) {
    return KeyName(static_cast<std::int16_t>(c.keyCode), static_cast<std::int16_t>(c.shift));
}

DropperSettings DropperFromControls(const DropperControls& c, const DropperSettings& inUse) {
    DropperSettings d = inUse;
    if (c.side >= 0 && c.side < static_cast<int>(kPickSideValues.size()))
        d.side = kPickSideValues[static_cast<std::size_t>(c.side)];
    d.globalKey = c.globalKey;
    d.keyCode = c.keyCode;
    d.shift = c.shift;
    return d;
}

}  // namespace quelda
