#pragma once
// The keyboard walk of a skinned window: Tab and Shift+Tab move a focus mark over the
// window's areas in the order of its accessible items, Space and Return press the
// marked area, and the arrow keys go to the window. Only keys that no shortcut binds
// come here: a bound key keeps running its command.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/accessible.h"
#include "platform/surface.h"
#include "settings/shortcuts.h"

namespace quelda {

/// The pixels a focus mark covered, to be put back when the mark moves on.
struct FocusMark {
    std::vector<std::pair<Point, ColorValue>> under;
    ColorValue color = 0;
};

/// Draws a dotted one-pixel outline along the edge pixels of `outline` (every other
/// pixel, starting with the top-left corner) in `color`, clipped to the surface.
FocusMark DrawFocusMark(Surface& back, const Rect& outline, ColorValue color);
/// Puts back what the mark covered, where the mark still shows: a pixel the window has
/// drawn over since keeps the window's drawing.
void EraseFocusMark(Surface& back, const FocusMark& mark);
/// `r` grown by `d` pixels on every side (shrunk for a negative d).
Rect Grown(const Rect& r, int d);

/// The item of one hot area: its focus mark a pixel outside `rect`, its click at the
/// centre, pressed while the area is held down (state 2).
AccessibleItem AreaItem(int id, AccessibleRole role, std::string name, const Rect& rect, int state,
                        bool focused);

/// Whether the shortcut table would run a command for the key (shortcut keys on and an
/// entry with this key code and modifiers).
bool KeyIsBound(const ShortcutTable& table, int keyCode, int shift);

class KeyboardFocus {
  public:
    struct Hooks {
        std::function<std::vector<AccessibleItem>()> items;
        /// Runs an item's default action.
        std::function<void(int id)> activate;
        /// An arrow key (vk::Left .. vk::Down) with the marked item (-1: none); true when
        /// the window used it.
        std::function<bool(int keyCode, int focused)> arrow;
        /// The mark moved to item `id` (-1: gone): a window shows its hover text.
        std::function<void(int id)> moved;
        std::function<Surface&()> back;
        std::function<void()> refresh;
    };

    KeyboardFocus() = default;
    explicit KeyboardFocus(Hooks hooks) : hooks_(std::move(hooks)) {}
    void SetHooks(Hooks hooks) { hooks_ = std::move(hooks); }
    void SetColor(ColorValue color) { color_ = color; }

    /// The marked item's id, or -1.
    int Focused() const { return focused_; }
    /// Tab, Shift+Tab, Space, Return without modifiers and the four arrows; true when
    /// the key was used. The caller has already let a bound key run its command.
    bool KeyDown(int keyCode, int shift);
    /// Moves the mark to the next (+1) or previous (-1) focusable item, wrapping.
    void Step(int direction);
    /// Marks item `id` (-1: none); false when it is not a focusable item.
    bool Set(int id);
    /// Draws the mark again where the marked item is now (after its area moved or was
    /// redrawn); a mark whose item went away goes too.
    void Update();
    /// Update, but only when the window has drawn over part of the mark; cheap enough
    /// for every refresh.
    void Repair();
    /// Removes the mark (the window is drawn afresh: what it covered is gone).
    void Forget();

  private:
    void Erase();
    void Draw(const AccessibleItem& item);
    bool Intact() const;

    Hooks hooks_;
    ColorValue color_ = 0;
    int focused_ = -1;
    std::optional<FocusMark> mark_;
    Rect markOutline_;
    bool repairing_ = false;
};

}  // namespace quelda
