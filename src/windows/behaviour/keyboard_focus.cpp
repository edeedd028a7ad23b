/*
 * Draws a dotted mark into the window's back surface and saves the pixels beneath it, so the mark
 * can move on without the window redrawing itself. Keys lead to Step, Set or Update, which ask the
 * items hook for a fresh list and keep only the marked item's id between calls. An old mark is
 * erased before a new one is drawn; otherwise the new one would save mark pixels as if they were
 * the window's.
 */
#include "windows/behaviour/keyboard_focus.h"

#include <algorithm>
#include <utility>

#include "platform/platform.h"

namespace quelda {

namespace {

/// The edge pixels of r clockwise from its top-left corner, each once.
std::vector<Point> Perimeter(const Rect& r) {
    // A 3 x 2 rectangle gives 3 top pixels, 1 on the right, 2 along the bottom and none on the
    // left: 6 points.
    std::vector<Point> points;
    if (r.empty()) return points;
    const int x0 = r.left, y0 = r.top, x1 = r.right - 1, y1 = r.bottom - 1;
    for (int x = x0; x <= x1; ++x) points.push_back({x, y0});
    for (int y = y0 + 1; y <= y1; ++y) points.push_back({x1, y});
    // Without this test a rectangle one pixel high would list its row twice; the test below does
    // the same for one a pixel wide.
    if (y1 > y0)
        for (int x = x1 - 1; x >= x0; --x) points.push_back({x, y1});
    if (x1 > x0)
        for (int y = y1 - 1; y > y0; --y) points.push_back({x0, y});
    return points;
}

bool Focusable(const AccessibleItem& item) {
    return item.focusable && !item.rect.empty();
}

}  // namespace

FocusMark DrawFocusMark(Surface& back, const Rect& outline, ColorValue color) {
    FocusMark mark;
    mark.color = color;
    const std::vector<Point> points = Perimeter(outline);
    for (std::size_t i = 0; i < points.size(); i += 2) {
        const Point p = points[i];
        const ColorValue was = back.pixel(p.x, p.y);
        if (was == kNoColor) continue;  // off the surface
        mark.under.emplace_back(p, was);
        back.setPixel(p.x, p.y, color);
    }
    return mark;
}

void EraseFocusMark(Surface& back, const FocusMark& mark) {
    for (const auto& [p, was] : mark.under)
        if (back.pixel(p.x, p.y) == mark.color) back.setPixel(p.x, p.y, was);
}

Rect Grown(const Rect& r, int d) {
    return {r.left - d, r.top - d, r.right + d, r.bottom + d};
}

AccessibleItem AreaItem(int id, AccessibleRole role, std::string name, const Rect& rect, int state,
                        bool focused) {
    AccessibleItem item;
    item.id = id;
    item.role = role;
    item.name = std::move(name);
    item.rect = rect;
    item.mark = Grown(rect, 1);
    item.clickPoint = rect.centre();
    item.pressed = state == 2;
    item.focused = focused;
    return item;
}

bool KeyIsBound(const ShortcutTable& table, int keyCode, int shift) {
    if (table.enabled == kFalse) return false;
    // lastIndex is inclusive, hence the + 1; the smaller count keeps the loop inside the table.
    const std::size_t count =
        std::min(table.keys.size(), static_cast<std::size_t>(table.lastIndex) + 1);
    for (std::size_t i = 0; i < count; ++i)
        if (table.keys[i].keyCode == keyCode && table.keys[i].shift == shift) return true;
    return false;
}

bool KeyboardFocus::KeyDown(int keyCode, int shift) {
    if (!hooks_.items) return false;
    if (keyCode == vk::Tab && (shift == 0 || shift == kShiftMask)) {
        Step(shift == 0 ? 1 : -1);
        return true;
    }
    // Tab with other modifiers also ends here, unused.
    if (shift != 0) return false;
    if (keyCode == vk::Space || keyCode == vk::Return) {
        if (focused_ < 0) return false;
        // The action may scroll, close the window or redraw it: the mark follows.
        const int id = focused_;
        if (hooks_.activate) hooks_.activate(id);
        Update();
        return true;
    }
    // The range test relies on the four arrows having consecutive key codes, Left, Up, Right,
    // Down.
    if (keyCode >= vk::Left && keyCode <= vk::Down) {
        const bool used = hooks_.arrow && hooks_.arrow(keyCode, focused_);
        if (used) Update();
        return used;
    }
    return false;
}

void KeyboardFocus::Step(int direction) {
    const std::vector<AccessibleItem> items = hooks_.items();
    std::vector<int> order;
    for (const AccessibleItem& item : items)
        if (Focusable(item)) order.push_back(item.id);
    if (order.empty()) return;
    const auto at = std::find(order.begin(), order.end(), focused_);
    int next;
    // With no mark, or a marked item no longer focusable, forward starts at the first item and
    // backward at the last.
    if (at == order.end()) {
        next = direction > 0 ? 0 : static_cast<int>(order.size()) - 1;
    } else {
        const int n = static_cast<int>(order.size());
        // The remainder of a negative number is negative, so n is added: from the first of 4 items
        // backward, -1 % 4 is -1, plus 4 is 3, the last.
        next = ((static_cast<int>(at - order.begin()) + direction) % n + n) % n;
    }
    Set(order[static_cast<std::size_t>(next)]);
}

bool KeyboardFocus::Set(int id) {
    if (id < 0) {
        Erase();
        focused_ = -1;
        if (hooks_.refresh) hooks_.refresh();
        if (hooks_.moved) hooks_.moved(-1);
        return true;
    }
    const std::vector<AccessibleItem> items = hooks_.items();
    const AccessibleItem* item = FindItem(items, id);
    if (item == nullptr || !Focusable(*item)) return false;
    // Erased only after the item has passed its checks, so a refused id leaves the old mark in
    // place.
    Erase();
    focused_ = id;
    Draw(*item);
    if (hooks_.refresh) hooks_.refresh();
    if (hooks_.moved) hooks_.moved(id);
    return true;
}

void KeyboardFocus::Update() {
    if (focused_ < 0 || !hooks_.items) return;
    const std::vector<AccessibleItem> items = hooks_.items();
    const AccessibleItem* item = FindItem(items, focused_);
    if (item == nullptr || !Focusable(*item)) {
        Set(-1);
        return;
    }
    // A mark whose pixels all still show stays as it is.
    if (item->mark == markOutline_ && Intact()) return;
    Erase();
    Draw(*item);
    if (hooks_.refresh) hooks_.refresh();
}

bool KeyboardFocus::Intact() const {
    if (!mark_) return false;
    const Surface& back = hooks_.back();
    // A mark that lies wholly off the surface saved no pixels and counts as intact.
    return std::all_of(mark_->under.begin(), mark_->under.end(), [&](const auto& u) {
        return back.pixel(u.first.x, u.first.y) == mark_->color;
    });
}

void KeyboardFocus::Repair() {
    // Update calls the refresh hook, which may lead back here; the flag stops that nesting.
    if (focused_ >= 0 && mark_ && !repairing_ && !Intact()) {
        repairing_ = true;
        Update();
        repairing_ = false;
    }
}

void KeyboardFocus::Forget() {
    // The saved pixels are dropped, not put back, as they would overwrite the fresh drawing; the
    // moved hook is not called.
    mark_.reset();
    focused_ = -1;
}

void KeyboardFocus::Erase() {
    if (!mark_) return;
    EraseFocusMark(hooks_.back(), *mark_);
    mark_.reset();
}

void KeyboardFocus::Draw(const AccessibleItem& item) {
    // Kept so that Update can tell whether the item's outline has changed since.
    markOutline_ = item.mark;
    mark_ = DrawFocusMark(hooks_.back(), markOutline_, color_);
}

}  // namespace quelda
