// The favourite window for assistive technology and the keyboard: its areas as items,
// taking a row's colour, and the arrow keys that move the selection.

#include <algorithm>

#include "colour/contrast.h"
#include "commands/copytext.h"
#include "settings/webcolors.h"
#include "windows/favorites/favorites_window.h"

namespace quelda {

std::vector<AccessibleItem> FavoritesWindow::AccessibleItems() const {
    std::vector<AccessibleItem> items;
    if (!Loaded()) return items;
    const ColorValue other = slots_.Color(1 - slots_.Focus());
    const int scrollMax = std::max(0, Count() - kRows);
    for (const int bar : {kScrollStart, kScrollEnd}) {
        AccessibleItem item = AreaItem(bar, AccessibleRole::ScrollBar);
        item.minimum = 0;
        item.maximum = scrollMax;
        item.current = topIndex_;
        // The rows touch the bars: the mark keeps to the bar's own rows.
        item.mark = {item.rect.left - 1, item.rect.top, item.rect.right + 1, item.rect.bottom};
        if (bar == kScrollStart) {
            items.push_back(std::move(item));
            // The rows with a favourite, between the two bars. While nothing is
            // selected the rows take no press, so they are not there.
            for (int row = kRow1; row <= kRow5 && selectedIndex_ >= 0; ++row) {
                const int k = topIndex_ + row - kRow1;
                if (k > LastIndex() || list_.names[static_cast<std::size_t>(k)].empty()) break;
                AccessibleItem r = AreaItem(row, AccessibleRole::ListItem);
                const ColorValue color = list_.codes[static_cast<std::size_t>(k)];
                r.name = list_.names[static_cast<std::size_t>(k)];
                r.description =
                    CodeText(color, settings_.mainCodeForm,
                             [this](ColorValue c) {
                                 return FindWebColorName(host_.WebColorDir(), host_.WebColors(), c);
                             }) +
                    ", " + ShortContrastText(color, other);
                r.selected = k == selectedIndex_;
                r.pressed = false;  // a held row is being dragged, not pressed
                r.mark = Grown(r.rect, -1);
                items.push_back(std::move(r));
            }
        } else {
            items.push_back(std::move(item));
        }
    }
    for (const int button : {kAdd, kDelete, kRename, kLift, kDrop})
        items.push_back(AreaItem(button, AccessibleRole::Button));
    items.push_back(AreaItem(kCloseArea, AccessibleRole::Button));
    return items;
}

void FavoritesWindow::Activate(const AccessibleItem& item) {
    ToolWindow::Activate(item);  // a row: the press selects it and arms the double-click
    if (IsRow(item.id)) DoubleClick();
}

bool FavoritesWindow::ArrowKey(int keyCode, int) {
    if (selectedIndex_ < 0 || editing_) return false;
    const int step = keyCode == vk::Up || keyCode == vk::Left ? -1 : 1;
    int index = std::clamp(selectedIndex_ + step, 0, LastIndex());
    // A last entry still without a name (being added) is not a favourite to select.
    if (list_.names[static_cast<std::size_t>(index)].empty()) index = selectedIndex_;
    SelectColor(index);
    BringSelectionIntoView();
    focus_.Set(kRow1 + selectedIndex_ - topIndex_);
    return true;
}

}  // namespace quelda
