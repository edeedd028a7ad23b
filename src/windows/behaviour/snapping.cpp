// Snapping of a dragged window to the work area and to its partner window, the
// title-bar guard that follows them, the attachment test and the HSB window's size
// steps. All values are screen pixels.

#include <algorithm>
#include <cstdlib>

#include "windows/behaviour/behaviour.h"

namespace quelda {

namespace {

bool Within(int a, int b, int snap) {
    return std::abs(a - b) <= snap;
}

}  // namespace

void SnapToWorkArea(Point& cursor, Point start, const Rect& rect, const Rect& workArea, int snap) {
    if (snap == 0) return;
    int dx = cursor.x - start.x;
    int dy = cursor.y - start.y;
    const Rect m = rect.movedBy(dx, dy);
    // Well inside on all four sides: nothing to snap to.
    if (m.left > workArea.left + snap && m.right < workArea.right - snap &&
        m.top > workArea.top + snap && m.bottom < workArea.bottom - snap) {
        return;
    }
    // Left before right, top before bottom. An edge pushed further out than `snap`
    // stays where it is, so windows can sit partly off the screen.
    if (Within(m.left, workArea.left, snap)) {
        dx = workArea.left - rect.left;
    } else if (Within(m.right, workArea.right, snap)) {
        dx = workArea.right - rect.right;
    }
    if (Within(m.top, workArea.top, snap)) {
        dy = workArea.top - rect.top;
    } else if (Within(m.bottom, workArea.bottom, snap)) {
        dy = workArea.bottom - rect.bottom;
    }
    cursor = {start.x + dx, start.y + dy};
}

void SnapToWindow(Point& cursor, Point start, const Rect& rect, const Rect& other, int snap) {
    if (snap == 0) return;
    int dx = cursor.x - start.x;
    int dy = cursor.y - start.y;
    const Rect m = rect.movedBy(dx, dy);
    const Rect& o = other;
    // Too far away on some side.
    if (m.left > o.right + snap || m.right < o.left - snap || m.bottom < o.top - snap ||
        m.top > o.bottom + snap) {
        return;
    }
    // Lying deep over the other window: the user means to put it there.
    if (m.left < o.right - snap && m.right > o.left + snap && m.bottom > o.top + snap &&
        m.top < o.bottom - snap) {
        return;
    }
    if (Within(m.left, o.left, snap)) {
        dx = o.left - rect.left;  // left edges aligned
    } else if (Within(m.left, o.right, snap)) {
        dx = o.right - rect.left;  // to the right of the other
    } else if (Within(m.right, o.left, snap)) {
        dx = o.left - rect.right;  // to the left of the other
    } else if (Within(m.right, o.right, snap)) {
        dx = o.right - rect.right;  // right edges aligned
    }
    if (Within(m.top, o.top, snap)) {
        dy = o.top - rect.top;  // top edges aligned
    } else if (Within(m.top, o.bottom, snap)) {
        dy = o.bottom - rect.top;  // below the other
    } else if (Within(m.bottom, o.top, snap)) {
        dy = o.top - rect.bottom;  // above the other
    } else if (Within(m.bottom, o.bottom, snap)) {
        dy = o.bottom - rect.bottom;  // bottom edges aligned
    }
    cursor = {start.x + dx, start.y + dy};
}

void KeepTitleBarOnWorkArea(Point& cursor, Point start, const Rect& rect, const Rect& workArea) {
    int dx = cursor.x - start.x;
    int dy = cursor.y - start.y;
    const Rect m = rect.movedBy(dx, dy);
    // A window narrower than the band has to keep all of its width inside.
    const int band = std::min(kTitleBand, rect.width());
    if (m.right < workArea.left + band) {
        dx = workArea.left + band - rect.right;
    } else if (m.left > workArea.right - band) {
        dx = workArea.right - band - rect.left;
    }
    // Top checked last: on a work area lower than the band the top edge wins.
    if (m.top > workArea.bottom - kTitleBand) {
        dy = workArea.bottom - kTitleBand - rect.top;
    }
    if (rect.top + dy < workArea.top) {
        dy = workArea.top - rect.top;
    }
    cursor = {start.x + dx, start.y + dy};
}

bool IsAttached(const Rect& main, const Rect& tool) {
    // Only the touching coordinates count, not the overlap along the edge.
    return tool.right == main.left || tool.left == main.right || tool.bottom == main.top ||
           tool.top == main.bottom;
}

Rect HsbSizingRect(const Rect& proposed) {
    const int w = proposed.width();
    const int h = proposed.height();
    // The graph is square: the narrower of the two directions decides.
    int g = w < h ? w - 50 : h - 43;
    g -= g % 20;  // truncating, as the remainder takes the sign of g
    if (g < 60) g = 60;
    return {proposed.left, proposed.top, proposed.left + g + 50, proposed.top + g + 43};
}

}  // namespace quelda
