/*
 * Turns a tool window's mouse, key and accessibility events into presses on numbered hot areas,
 * and leaves painting and window-specific behaviour to virtual hooks. Load has to come first, as
 * it sets up the window, texts, areas and keyboard focus; painting waits for the first Showing.
 * The pressed index kept in areas_ steers the mouse: Press sets it, MouseMove chooses between
 * Hover and PressedMove by it, and MouseUp hands it to Release, which may go on to Click.
 * Accessible actions replay a left press and release, so they run through the same hooks.
 */
#include "windows/behaviour/tool_window.h"

#include <cassert>

namespace quelda {

std::unique_ptr<ChainedWindowProc> ToolForm::CreateProc(BehaviourContext ctx,
                                                        WindowProc* previous) const {
    return std::make_unique<ToolWindowProc>(std::move(ctx), previous);
}

// The area count is read from traits_ because the argument has been moved from by then; this needs
// traits_ to stay declared before areas_.
ToolWindow::ToolWindow(Platform& platform, ProgramServices& host, Settings& settings,
                       const ColourSlots& slots, ToolWindowTraits traits)
    : platform_(platform),
      host_(host),
      settings_(settings),
      slots_(slots),
      traits_(std::move(traits)),
      areas_(traits_.areaCount) {
    areas_.SetDraw([this](int area, int state) { DrawArea(area, state); });
}

// The derived part is already gone here while window_ still exists, so the handler is cleared to
// keep a late event from reaching a half-destroyed object.
ToolWindow::~ToolWindow() {
    if (window_) window_->SetHandler(nullptr);
}

void ToolWindow::Load() {
    // Another load creates a new window, which has to be painted again at its first show.
    drawn_ = false;
    window_ = platform_.CreateWindow(traits_.caption, traits_.width, traits_.height);
    window_->SetHandler(this);
    texts_ = host_.CurrentCaptions().Texts("TOOLTIP", traits_.textKeyPrefix, traits_.builtInTexts);
    areas_.SetTexts(texts_, traits_.elsewhereText);
    OnLoad();
    InitButtons();
    focus_ = KeyboardFocus(KeyboardFocus::Hooks{
        [this] { return AccessibleItems(); },
        [this](int id) { DoAccessibleAction(id); },
        [this](int keyCode, int focused) { return ArrowKey(keyCode, focused); },
        [this](int id) {
            // The marked area's text, as if the pointer were over it.
            const std::vector<AccessibleItem> items = AccessibleItems();
            if (const AccessibleItem* item = FindItem(items, id)) host_.SetToolTip(item->name, -1);
        },
        [this]() -> Surface& { return Back(); },
        [this] { window_->Refresh(); },
    });
    focus_.SetColor(Skin().pixel(skin::kMainFrame.SampleX(), skin::kMainFrame.SampleY()));
    window_->SetAccessibleSource(this);
}

void ToolWindow::Showing() {
    if (drawn_ || !window_) return;
    // Set before the drawing, so code that asks Drawn() during DrawWindow already gets true.
    drawn_ = true;
    DrawWindow();
}

// Cuts the window's links back to this object but keeps window_, so GetWindow still works
// afterwards.
void ToolWindow::Unload() {
    if (!window_) return;
    OnUnload();
    if (areas_.Pressed() >= 0) window_->SetCapture(false);
    window_->SetAccessibleSource(nullptr);
    window_->SetHandler(nullptr);
}

Window& ToolWindow::GetWindow() {
    assert(window_ && "Load creates the window");
    return *window_;
}

void ToolWindow::DrawFrame(std::span<const skin::FrameTile> tiles) {
    DrawFrameTiles(Back(), Skin(), tiles, Width(), Height());
}

void ToolWindow::DrawAreaSprite(int i, const skin::Sprite& sprite, int state) {
    const ButtonRect& r = areas_[i];
    DrawSkinSprite(Back(), Skin(), sprite, r.x, r.y, state == -1 ? r.state : state);
    Refresh();
}

void ToolWindow::StartMove() {
    host_.StartDrag(*window_);
}

void ToolWindow::CloseWindow() {
    host_.DoAction(traits_.ownAction);
}

// ---------------------------------------------------------------------------
// Default hooks

bool ToolWindow::Press(int area, int, int) {
    if (!(areas_.Flags(area) & kAreaPress)) return false;  // not a button: moves the window
    areas_.Press(area);
    // With the capture, moves and the release still arrive after the pointer has left the window,
    // so the press can end.
    window_->SetCapture(true);
    return true;
}

void ToolWindow::PressElsewhere(int, int) {
    StartMove();
}

void ToolWindow::Hover(int under, int x, int y) {
    areas_.Hover(under);
    host_.SetToolTip(HoverText(under, x, y), -1);
}

std::string ToolWindow::HoverText(int under, int, int) const {
    return areas_.Text(under);
}

void ToolWindow::PressedMove(int pressed, int under, int, int) {
    areas_.TrackPressed(pressed, under == pressed);
}

// A press on area 2 let go over area 3 releases area 2 and clicks nothing.
void ToolWindow::Release(int pressed, int under, int, int) {
    areas_.Release(pressed);
    if (under == pressed) Click(pressed);
}

void ToolWindow::Click(int area) {
    if (area == kCloseArea) CloseWindow();
}

// ---------------------------------------------------------------------------
// Events

void ToolWindow::MouseDown(int button, int, int x, int y) {
    if (!window_) return;
    if (BeforePress(button)) return;
    if (button != kLeftButton) return;
    const int area = HitTest(x, y);
    // Press is asked only about a real area; a miss and a refused press both end in
    // PressElsewhere.
    if (area < 0 || !Press(area, x, y)) PressElsewhere(x, y);
}

void ToolWindow::MouseMove(int, int, int x, int y) {
    if (!window_) return;
    const int pressed = areas_.Pressed();
    const int under = HitTest(x, y);
    if (pressed < 0)
        Hover(under, x, y);
    else
        PressedMove(pressed, under, x, y);
}

void ToolWindow::MouseUp(int button, int, int x, int y) {
    if (!window_) return;
    if (button == kRightButton) {
        host_.ShowMenu(traits_.menu);
        return;
    }
    if (button != kLeftButton) return;
    const int pressed = areas_.Pressed();
    if (pressed < 0) return;
    // Given back before Release, so a click that hides the window does not run with the capture
    // held.
    window_->SetCapture(false);
    Release(pressed, HitTest(x, y), x, y);
}

void ToolWindow::DblClick() {
    if (window_) DoubleClick();
}

void ToolWindow::KeyDown(int keyCode, int shift) {
    // The held area is asked first, then the keyboard walk, and the host gets what neither used.
    if (window_ && areas_.Pressed() >= 0 && PressedKey(areas_.Pressed(), keyCode, shift)) return;
    // A key that a shortcut binds runs its command as ever; only the others walk.
    if (window_ && !KeyIsBound(host_.ShortcutKeys(), keyCode, shift) &&
        focus_.KeyDown(keyCode, shift))
        return;
    host_.ForwardKey(keyCode, shift);
}

// ---------------------------------------------------------------------------
// Accessibility

AccessibleItem ToolWindow::AreaItem(int area, AccessibleRole role) const {
    const ButtonRect& r = areas_[area];
    // The qualifier selects the free function; the bare name would find this member instead.
    return quelda::AreaItem(area, role, areas_.Text(area), r.rect(), r.state,
                            focus_.Focused() == area);
}

std::vector<AccessibleItem> ToolWindow::AccessibleItems() const {
    return {AreaItem(kCloseArea, AccessibleRole::Button)};
}

bool ToolWindow::DoAccessibleAction(int id) {
    if (!window_) return false;
    // item points into this vector, so the vector has to live until Activate returns.
    const std::vector<AccessibleItem> items = AccessibleItems();
    const AccessibleItem* item = FindItem(items, id);
    if (item == nullptr || !item->hasAction) return false;
    Activate(*item);
    return true;
}

void ToolWindow::Activate(const AccessibleItem& item) {
    // What a click does: the press and the release at one point.
    const Point p = item.clickPoint;
    if (HitTest(p.x, p.y) < 0) return;  // a press there would move the window
    MouseDown(kLeftButton, 0, p.x, p.y);
    // Tested again because the press has run overridable hooks in between.
    if (window_) MouseUp(kLeftButton, 0, p.x, p.y);
}

void ToolWindow::CloseRequest() {
    CloseWindow();
}

}  // namespace quelda
