#pragma once
// The two colour slots (0 outer, 1 inner), the focused one and one level of undo per
// slot. Only the values: the program module adjusts colours and updates the windows.

#include <array>
#include <cstdint>

#include "colour/colour.h"

namespace quelda {

class ColourSlots {
  public:
    static bool Valid(int index) { return index == 0 || index == 1; }

    /// The colour of slot 0 or 1; kNoColor for any other index.
    ColorValue Color(int index) const { return Valid(index) ? colors_[Slot(index)] : kNoColor; }
    /// The colour the slot held before its last change (black at first).
    ColorValue Undo(int index) const { return Valid(index) ? undo_[Slot(index)] : kNoColor; }
    int Focus() const { return focus_; }

    /// Stores a colour; the slot's former colour becomes its undo colour. False, with
    /// nothing changed, for an invalid index or the colour the slot already holds.
    bool Set(int index, ColorValue color);
    /// Moves the focus; false for an invalid index or the slot already focused.
    bool SetFocus(int index);
    /// Start-up only: the focus as the stored value gives it, which may name no slot
    /// until the first SetFocus (16-bit, as stored).
    void ForceFocus(std::int16_t focus) { focus_ = focus; }

  private:
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

    std::array<ColorValue, 2> colors_{0, 0};
    std::array<ColorValue, 2> undo_{0, 0};
    std::int16_t focus_ = 0;
};

}  // namespace quelda
