// The main window for assistive technology and the keyboard: its buttons, swatches,
// code boxes and message line as items, and the keyboard walk over them.

#include "colour/contrast.h"
#include "windows/main/main_window.h"

namespace quelda {

namespace {

constexpr int kClose = 0, kMinimum = 1, kOuterSwatch = 2, kInnerSwatch = 3, kOuterCopy = 4,
              kInnerCopy = 5, kFirstTool = 7, kLastTool = 10;

// Code boxes and the message line (as in main_window.cpp).
constexpr int kCodeBoxX = 41, kCodeBoxW = 70, kCodeBoxH = 12;
constexpr int kCodeBoxY[2] = {91, 110};
constexpr int kMessageX = 51, kMessageY = 135, kMessageH = 12;

}  // namespace

void MainWindow::SetUpAccess() {
    focus_ = KeyboardFocus(KeyboardFocus::Hooks{
        [this] { return AccessibleItems(); },
        [this](int id) { DoAccessibleAction(id); },
        nullptr,
        [this](int id) {
            if (id == kOuterCodeItem || id == kInnerCodeItem) {
                // The box itself takes the keyboard: its selected text is the mark.
                CodeBox(id - kOuterCodeItem).SetFocus();
                return;
            }
            if (id >= 0 && id < kButtonCount) SetToolTip(areas_.Text(id), -1);
        },
        [this]() -> Surface& { return window_->BackImage(); },
        [this] { window_->Refresh(); },
    });
    focus_.SetColor(frameColor_);
    for (int i = 0; i < 2; ++i) CodeBox(i).SetAccessibleName(toolTexts_[2 + i]);
    window_->SetAccessibleSource(this);
}

void MainWindow::RefreshWindow() {
    focus_.Repair();
    window_->Refresh();
}

bool MainWindow::WalkKey(int keyCode, int shift) {
    if (!KeyIsBound(host_.ShortcutKeys(), keyCode, shift) && focus_.KeyDown(keyCode, shift))
        return true;
    host_.MainKeyDown(keyCode, shift);
    return false;
}

std::vector<AccessibleItem> MainWindow::AccessibleItems() const {
    std::vector<AccessibleItem> items;
    if (!window_) return items;
    const auto area = [this](int b, AccessibleRole role) {
        const ButtonRect& r = areas_[b];
        return AreaItem(b, role, toolTexts_[static_cast<std::size_t>(b)], r.rect(), r.state,
                        focus_.Focused() == b);
    };
    const ColorValue outer = slots_.Color(0), inner = slots_.Color(1);
    const std::string contrast = FullContrastText(inner, outer);
    for (int slot = 0; slot < 2; ++slot) {
        AccessibleItem swatch = area(kOuterSwatch + slot, AccessibleRole::ToggleButton);
        swatch.checked = slots_.Focus() == slot;
        swatch.description = CodeText(slot) + ", " + contrast;
        // The outer swatch holds the inner one: its click point lies outside it.
        if (slot == 0) swatch.clickPoint = {swatch.rect.left + 3, swatch.rect.top + 3};
        items.push_back(std::move(swatch));
    }
    for (int slot = 0; slot < 2; ++slot) {
        AccessibleItem copy = area(kOuterCopy + slot, AccessibleRole::Button);
        copy.description = CodeText(slot);
        // The slot's focus frame lies just outside the button: the mark goes around it.
        copy.mark = Grown(copy.rect, 2);
        items.push_back(std::move(copy));

        AccessibleItem box;
        box.id = kOuterCodeItem + slot;
        box.role = AccessibleRole::Text;
        box.name = toolTexts_[static_cast<std::size_t>(2 + slot)];
        box.value = CodeText(slot);
        box.rect = Rect::fromSize(kCodeBoxX, kCodeBoxY[slot], kCodeBoxW, kCodeBoxH);
        box.clickPoint = box.rect.centre();
        box.focused = focus_.Focused() == box.id;
        items.push_back(std::move(box));
    }
    for (int b = kFirstTool; b <= kLastTool; ++b) {
        AccessibleItem tool = area(b, AccessibleRole::ToggleButton);
        tool.checked = ToolButtonOpen(b);
        items.push_back(std::move(tool));
    }
    items.push_back(area(kMinimum, AccessibleRole::Button));
    // The triangles' click points: inside the half of the square each one answers to.
    items.back().clickPoint = {items.back().rect.left + 5, items.back().rect.bottom - 5};
    items.push_back(area(kClose, AccessibleRole::Button));
    items.back().clickPoint = {items.back().rect.right - 5, items.back().rect.top + 5};

    AccessibleItem message;
    message.id = kMessageItem;
    message.role = AccessibleRole::StatusLine;
    message.name = messageText_;
    message.rect = Rect::fromSize(kMessageX, kMessageY, kLabelWidth, kMessageH);
    message.focusable = false;
    message.hasAction = false;
    items.push_back(std::move(message));
    return items;
}

bool MainWindow::DoAccessibleAction(int id) {
    if (!window_) return false;
    if (id == kOuterCodeItem || id == kInnerCodeItem) {
        // What a click on the box does: its slot takes the focus.
        const int slot = id - kOuterCodeItem;
        if (slot != slots_.Focus()) host_.ChangeFocus(slot);
        return true;
    }
    const std::vector<AccessibleItem> items = AccessibleItems();
    const AccessibleItem* item = FindItem(items, id);
    if (item == nullptr || !item->hasAction || id < 0 || id >= kButtonCount) return false;
    const Point p = item->clickPoint;
    if (HitTest(p.x, p.y) != id) return false;  // never a press that would move the window
    MouseDown(kLeftButton, 0, p.x, p.y);
    MouseUp(kLeftButton, 0, p.x, p.y);
    return true;
}

}  // namespace quelda
