#pragma once
// What a skinned window tells assistive technology about its painted areas: one
// item per hot area (and per code box or status line), in plain values. The windows
// build the list; the platform layer turns it into the desktop's accessibility tree
// and reports changes by comparing one list with the next.

#include <string>
#include <vector>

#include "platform/geometry.h"

namespace quelda {

enum class AccessibleRole {
    Button,        // a push button
    ToggleButton,  // a button that stays on (a slot's swatch while the slot is focused)
    ListItem,      // a sample cell or a favourite row
    Slider,        // the HSB window's value areas
    ScrollBar,     // the scroll buttons and the jump strip of the lists
    Text,          // a code box (shown by its own text control)
    StatusLine,    // the message line (shown by its own label; changes are announced)
};

/// Item ids below kControlItemBase are hot-area indexes; a window numbers its text
/// controls from here.
constexpr int kControlItemBase = 100;

struct AccessibleItem {
    int id = 0;  // stable within its window: the hot area's index, or kControlItemBase + n
    AccessibleRole role = AccessibleRole::Button;
    std::string name;                              // the area's hover text
    std::string description;                       // "" when the name says it all
    std::string value;                             // a slider's or a text's current value as text
    double minimum = 0, maximum = 0, current = 0;  // a slider's or scroll bar's range and value
    Rect rect;                                     // client pixels
    Rect mark;              // the focus mark runs along its edge pixels; empty: no mark drawn
    Point clickPoint;       // where the default action clicks
    bool focusable = true;  // Tab reaches it
    bool pressed = false;
    bool focused = false;  // it holds the window's keyboard focus mark
    bool selected = false;
    bool checked = false;
    bool hasAction = true;  // the default action ("press") runs what a click runs
};

/// A window that describes its areas. Implemented by the skinned windows.
class AccessibleSource {
  public:
    virtual ~AccessibleSource() = default;
    /// The items in the order of the keyboard walk (Tab), those Tab skips last.
    virtual std::vector<AccessibleItem> AccessibleItems() const = 0;
    /// Runs item `id`'s default action; false when it has none (or is gone).
    virtual bool DoAccessibleAction(int id) = 0;
    /// Moves the keyboard focus mark to item `id` (assistive technology asked).
    virtual bool FocusAccessible(int id) = 0;
};

/// The item with `id`, or nullptr.
inline const AccessibleItem* FindItem(const std::vector<AccessibleItem>& items, int id) {
    for (const AccessibleItem& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace quelda
