// The Others window for assistive technology and the keyboard: the dropper, the
// magnifier and the three buttons.

#include "windows/others/others_window.h"

namespace quelda {

namespace {

// The hot areas (as in others_window.cpp), in the order of the keyboard walk.
constexpr int kWalk[] = {1, 2, 3, 4, 5, ToolWindow::kCloseArea};
constexpr int kMode = 5;

}  // namespace

std::vector<AccessibleItem> OthersWindow::AccessibleItems() const {
    std::vector<AccessibleItem> items;
    if (!Loaded()) return items;
    for (const int area : kWalk) {
        AccessibleItem item = AreaItem(area, AccessibleRole::Button);
        // The mode button names the mode it is in; its state field is that mode.
        if (area == kMode) {
            item.name = HoverText(kMode, 0, 0);
            item.pressed = false;
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace quelda
