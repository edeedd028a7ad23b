/*
 * Tracks which area of a window is pointed at or pressed and asks for a redraw when that changes.
 * Rectangles, flags and hit boxes are parallel vectors indexed by area, while order_ decides which
 * areas the searches visit and in what order. The caller passes the result of HitTest to Press or
 * Hover, and the area found by Pressed to TrackPressed and Release.
 */
#include "windows/behaviour/hot_areas.h"

#include <cassert>
#include <numeric>

namespace quelda {

namespace {
const std::string kEmpty;
}

HotAreas::HotAreas(int count)
    : rects_(static_cast<std::size_t>(count)),
      flags_(static_cast<std::size_t>(count), kAreaStatic),
      hitBoxes_(static_cast<std::size_t>(count)),
      order_(static_cast<std::size_t>(count)) {
    std::iota(order_.begin(), order_.end(), 0);
}

void HotAreas::Define(int i, ButtonRect rect, unsigned flags) {
    const auto k = static_cast<std::size_t>(i);
    rect.state = 0;
    rects_[k] = rect;
    flags_[k] = flags;
    // Drops an earlier hit box, so SetHitBox has to come after Define.
    hitBoxes_[k].reset();
}

void HotAreas::SetHitBox(int i, const Rect& box) {
    hitBoxes_[static_cast<std::size_t>(i)] = box;
}

void HotAreas::SetOrder(std::vector<int> order) {
    for ([[maybe_unused]] int i : order) assert(i >= 0 && i < Count());
    order_ = std::move(order);
}

void HotAreas::SetTexts(std::vector<std::string> texts, int elsewhere) {
    texts_ = std::move(texts);
    elsewhere_ = elsewhere;
}

void HotAreas::SetState(int i, int state) {
    SetButtonRect(rects_[static_cast<std::size_t>(i)], -1, -1, -1, -1, state);
}

// The result is a reference, so it lasts only until SetTexts replaces the texts; kEmpty serves
// indexes without one.
const std::string& HotAreas::Text(int area) const {
    const int i = area >= 0 ? area : elsewhere_;
    if (i < 0 || i >= static_cast<int>(texts_.size())) return kEmpty;
    return texts_[static_cast<std::size_t>(i)];
}

int HotAreas::HitTest(int x, int y) const {
    for (int i : order_) {
        const auto k = static_cast<std::size_t>(i);
        if (const auto& box = hitBoxes_[k]) {
            const int dx = x - box->left;
            const int dy = y - box->top;
            // Right and bottom edges are outside: left 10 and width 20 hit x 10 to 29.
            if (dx >= 0 && dx < box->width() && dy >= 0 && dy < box->height()) return i;
        } else if (InButton(rects_[k], x, y)) {
            return i;
        }
    }
    return -1;
}

int HotAreas::Pressed() const {
    for (int i : order_) {
        if (!(Flags(i) & kAreaPress)) continue;
        const int s = State(i);
        // State 3 counts too, so a button stays the pressed one while the pointer is away.
        if (s == 2 || s == 3) return i;
    }
    return -1;
}

int HotAreas::Hovered() const {
    for (int i : order_)
        if ((Flags(i) & kAreaHover) && State(i) == 1) return i;
    return -1;
}

void HotAreas::Draw(int i, int state) const {
    if (draw_) draw_(i, state);
}

void HotAreas::Press(int i) {
    if (!(Flags(i) & kAreaPress)) return;  // a static area's state may hold another value
    SetState(i, 2);
    if (Flags(i) & kAreaDrawn) Draw(i);
}

void HotAreas::Hover(int under) {
    const int h = Hovered();
    if (h != -1 && h != under) {
        SetState(h, 0);
        if (Flags(h) & kAreaDrawn) Draw(h);
    }
    // The state check keeps further moves within one area from redrawing it.
    if (under != -1 && (Flags(under) & kAreaHover) && State(under) != 1) {
        SetState(under, 1);
        if (Flags(under) & kAreaDrawn) Draw(under);
    }
}

void HotAreas::TrackPressed(int pressed, bool over) {
    const bool drawn = (Flags(pressed) & kAreaDrawn) != 0;
    if (over && State(pressed) != 2) {
        SetState(pressed, 2);
        if (drawn) Draw(pressed);
    } else if (!over && State(pressed) != 3) {
        SetState(pressed, 3);
        if (drawn) Draw(pressed, 0);
    }
}

// Goes to 0 even with the pointer still over the area; state 1 returns with the next Hover.
void HotAreas::Release(int pressed) {
    SetState(pressed, 0);
    if (Flags(pressed) & kAreaDrawn) Draw(pressed);
}

}  // namespace quelda
