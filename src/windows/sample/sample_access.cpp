// The sample window for assistive technology and the keyboard: its areas as items,
// taking a cell's colour, and the arrow keys that move the selection.

#include <algorithm>

#include "colour/contrast.h"
#include "settings/webcolors.h"
#include "windows/sample/sample_window.h"

namespace quelda {

std::vector<AccessibleItem> SampleWindow::AccessibleItems() const {
    std::vector<AccessibleItem> items;
    if (!Loaded()) return items;
    // The other slot: a taken colour lands in the focused one and is read against it.
    const ColorValue other = slots_.Color(1 - slots_.Focus());
    items.push_back(AreaItem(kScrollStart, AccessibleRole::Button));
    items.back().mark = items.back().rect;  // the cells touch it: inside its own edge
    for (int cell = kFirstCell; cell <= kLastCell; ++cell) {
        AccessibleItem item = AreaItem(cell, AccessibleRole::ListItem);
        const int index = list_.topIndex + cell - kFirstCell;
        const ColorValue color = CellColor(cell);
        item.name = FindWebColorName(host_.WebColorDir(), host_.WebColors(), color);
        const std::string code = ColorText(color);
        if (item.name.empty()) item.name = code;
        item.description = code + ", " + ShortContrastText(color, other);
        item.selected = index == list_.selectedIndex;
        // Cells touch each other: the mark runs in the band inside the cell's outline.
        item.mark = Grown(item.rect, -1);
        items.push_back(std::move(item));
    }
    items.push_back(AreaItem(kScrollEnd, AccessibleRole::Button));
    items.back().mark = items.back().rect;
    AccessibleItem strip = AreaItem(kKnob, AccessibleRole::ScrollBar);
    // The strip, not the knob, is what a pointer works: 100 columns, the first
    // colour at the right end.
    strip.rect = Rect::fromSize(10, 102, 100, 20);
    strip.mark = Grown(strip.rect, 1);
    strip.minimum = 0;
    strip.maximum = kMaxTopIndex;
    strip.current = list_.topIndex;
    strip.value = std::to_string(list_.topIndex + 1) + "-" +
                  std::to_string(list_.topIndex + kVisibleCells) + " / " +
                  std::to_string(kColorCount);
    strip.hasAction = false;  // a press jumps to wherever the pointer is
    items.push_back(std::move(strip));
    items.push_back(AreaItem(kClose, AccessibleRole::Button));
    return items;
}

void SampleWindow::Activate(const AccessibleItem& item) {
    if (item.id < kFirstCell || item.id > kLastCell) {
        ToolWindow::Activate(item);
        return;
    }
    ToolWindow::Activate(item);  // the press selects the cell and arms the double-click
    DoubleClick();
}

bool SampleWindow::ArrowKey(int keyCode, int) {
    const int step = keyCode == vk::Left || keyCode == vk::Down ? 1 : -1;
    const int index = std::clamp(list_.selectedIndex + step, 0, kColorCount - 1);
    // Scrolled just far enough that the new selection shows.
    int top = list_.topIndex;
    if (index < top) top = index;
    if (index > top + kVisibleCells - 1) top = index - (kVisibleCells - 1);
    if (top != list_.topIndex) {
        list_.topIndex = static_cast<std::int16_t>(top);
        DrawKnob();
        DrawSwatches();
    }
    SelectColor(index);
    focus_.Set(kFirstCell + index - list_.topIndex);
    return true;
}

}  // namespace quelda
