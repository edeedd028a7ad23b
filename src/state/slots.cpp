/*
 * Changes the slot values and reports whether anything changed, so storing the same colour again
 * does not overwrite the undo colour.
 */
#include "state/slots.h"

namespace quelda {

bool ColourSlots::Set(int index, ColorValue color) {
    if (!Valid(index) || colors_[Slot(index)] == color) return false;
    undo_[Slot(index)] = colors_[Slot(index)];
    colors_[Slot(index)] = color;
    return true;
}

bool ColourSlots::SetFocus(int index) {
    if (!Valid(index) || focus_ == index) return false;
    focus_ = static_cast<std::int16_t>(index);
    return true;
}

}  // namespace quelda
