#pragma once
// Qt key events in the program's terms: Windows virtual-key codes and the modifier
// mask of key.ini. The codes are those a Japanese keyboard reports on Windows, the
// layout the key names of the options dialog are written for.

#include <Qt>

namespace quelda {

/// One row of the key table: Qt keys first..last map to vkFirst.. in order.
/// Keypad rows apply only to keys with Qt::KeypadModifier; they come before the
/// general rows of the same keys.
struct QtKeyRow {
    int qtFirst;
    int qtLast;
    int vkFirst;
    bool keypadOnly;
};

/// The virtual-key code of a Qt key, 0 for a key the program has no code for.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

/// The modifier mask (1 Shift, 2 Ctrl, 4 Alt) of a key event. A modifier pressed
/// alone counts itself, as on Windows (Alt alone: code 18 with mask 4).
int ShiftMaskFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

/// The modifier mask of a pointer event.
int ShiftMaskFromQt(Qt::KeyboardModifiers modifiers);

}  // namespace quelda
