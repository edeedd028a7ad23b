#pragma once
// The hot areas of a skinned window: their rectangles and states, hit testing in a
// fixed order, the button state machine and the hover texts. Every skinned window
// keeps its areas here; the window draws an area when the machine asks it to.
//
// States: 0 normal, 1 pointed at, 2 pressed with the pointer over it, 3 pressed with
// the pointer away. Transitions: 0 -> 1 when pointed at with nothing pressed, 1 -> 0
// when the pointer leaves, 0 or 1 -> 2 on a left press, 2 <-> 3 as the pointer leaves
// and re-enters while pressed, 2 or 3 -> 0 on release.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "windows/behaviour/skinned.h"

namespace quelda {

/// How an area takes part in the state machine.
enum AreaFlags : unsigned {
    kAreaStatic = 0,  // hit tested only; its state field is free for other uses
    kAreaHover = 1,   // takes state 1 while pointed at
    kAreaPress = 2,   // a press gives state 2; found by Pressed() while 2 or 3
    kAreaDrawn = 4,   // drawn whenever the machine changes its state
    kAreaButton = kAreaHover | kAreaPress | kAreaDrawn,
};

class HotAreas {
  public:
    /// Draws one area in a state; -1 means the area's own state. State 3 is never
    /// passed: a button pressed with the pointer away is drawn in state 0.
    using DrawFn = std::function<void(int area, int state)>;

    explicit HotAreas(int count = 0);

    /// Sets area i's rectangle and flags (state 0); its hit box becomes the rectangle.
    void Define(int i, ButtonRect rect, unsigned flags);
    /// Hit tests area i against a fixed box instead of its rectangle (the rectangle
    /// then only places its picture, like the sample window's jump knob).
    void SetHitBox(int i, const Rect& box);
    /// The order of hit tests and of the Pressed / Hovered searches; areas left out
    /// are never hit (default 0, 1, ..., count - 1).
    void SetOrder(std::vector<int> order);
    void SetDraw(DrawFn draw) { draw_ = std::move(draw); }
    /// Hover texts: texts[i] for area i, texts[elsewhere] for no area.
    void SetTexts(std::vector<std::string> texts, int elsewhere);

    int Count() const { return static_cast<int>(rects_.size()); }
    ButtonRect& operator[](int i) { return rects_[static_cast<std::size_t>(i)]; }
    const ButtonRect& operator[](int i) const { return rects_[static_cast<std::size_t>(i)]; }
    unsigned Flags(int i) const { return flags_[static_cast<std::size_t>(i)]; }
    int State(int i) const { return rects_[static_cast<std::size_t>(i)].state; }
    void SetState(int i, int state);
    /// The hover text of an area (-1: none), "" where no text is set.
    const std::string& Text(int area) const;

    /// The first area of the order whose hit box holds (x, y): 0 <= x - left < width
    /// and 0 <= y - top < height. -1 when none.
    int HitTest(int x, int y) const;
    /// The first pressable area of the order in state 2 or 3, or -1.
    int Pressed() const;
    /// The first area of the order in state 1, or -1.
    int Hovered() const;

    // The transitions; each draws what it changed (drawn areas only).
    /// A left press on area i: state 2.
    void Press(int i);
    /// A move with nothing pressed, over area `under` (-1: none): the pointed-at area
    /// that is no longer under the pointer goes back to 0, the one under it (when it
    /// takes hover) to 1.
    void Hover(int under);
    /// A move while `pressed` is held: 2 over it, 3 away (drawn looking released).
    void TrackPressed(int pressed, bool over);
    /// The release of `pressed`: state 0.
    void Release(int pressed);

    /// Draws area i through the draw callback (state -1: its own).
    void Draw(int i, int state = -1) const;

  private:
    std::vector<ButtonRect> rects_;
    std::vector<unsigned> flags_;
    std::vector<std::optional<Rect>> hitBoxes_;
    std::vector<int> order_;
    std::vector<std::string> texts_;
    int elsewhere_ = -1;
    DrawFn draw_;
};

}  // namespace quelda
