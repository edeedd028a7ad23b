#pragma once
// A Host for window tests: two colour slots, settings in memory, a skin, and a
// record of every call a window makes on the program.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/host.h"
#include "resources/builtin.h"

namespace quelda::fake {

/// A 400 x 306 skin whose every pixel is different (red = x mod 256, green = y mod 256,
/// blue 64..67 from the high bits), so a test can tell which skin pixel landed where.
/// Tests paint their own sprites over the regions they look at.
inline Surface PositionSkin() {
    Surface skin(400, 306);
    for (int y = 0; y < skin.height(); ++y)
        for (int x = 0; x < skin.width(); ++x)
            skin.setPixel(x, y, PackRgb(x % 256, y % 256, 64 + (x / 256) * 2 + y / 256));
    return skin;
}

/// Fills a rectangle of a skin with one colour (a sprite mask or picture).
inline void PaintSkin(Surface& skin, int x, int y, int w, int h, ColorValue c) {
    skin.rectangle(x, y, x + w, y + h, Pen{c}, Brush::Solid(c));
}

class FakeHost : public Host {
  public:
    struct ChangeColCall {
        int index;
        ColorValue color;
        bool boolHSB;
        friend bool operator==(const ChangeColCall&, const ChangeColCall&) = default;
    };
    struct ToolTip {
        std::string text;
        int hold;
        friend bool operator==(const ToolTip&, const ToolTip&) = default;
    };

    FakeHost() {
        settings.hsbWidth = 110;
        webColors.fill(0);
    }

    // Host
    const std::string& AppDir() const override { return appDir; }
    /// caption.ini of appDir, read afresh at every call.
    const Captions& CurrentCaptions() override {
        captions = Captions::Load(appDir);
        return captions;
    }
    Settings& GetSettings() override { return settings; }
    const WebColorTable& WebColors() const override { return webColors; }
    const std::string& WebColorDir() const override { return appDir; }
    const Surface& Skin() const override { return skin != nullptr ? *skin : BuiltinSkin(); }

    ColorValue SlotColors(int index) const override {
        return index >= 0 && index < 2 ? slots[index] : kNoColor;
    }
    int Focus() const override { return focus; }
    void ChangeCol(int index, ColorValue color, bool boolHSB) override {
        changeCols.push_back({index, color, boolHSB});
        if (index >= 0 && index < 2) slots[index] = color;
        if (onChangeCol) onChangeCol(index, color, boolHSB);
    }
    void ChangeFocus(int index) override { focus = index; }

    void SetToolTip(const std::string& text, int hold) override {
        toolTips.push_back({text, hold});
    }
    void DoAction(ActionCode code) override { actions.push_back(code); }
    void ForwardKey(int keyCode, int shift) override { keys.emplace_back(keyCode, shift); }
    void ShowMenu(MenuKind menu) override { menus.push_back(menu); }
    void StartDrag(Window& self) override { drags.push_back(&self); }
    Rect MainRect() const override { return mainRect; }

    /// The last message line text, "" when none was set.
    std::string LastToolTip() const {
        return toolTips.empty() ? std::string() : toolTips.back().text;
    }

    // State a test sets up
    std::string appDir = "/nonexistent-quelda-test-dir/";  // no caption.ini: built-in texts
    Captions captions;  // what CurrentCaptions gave last
    Settings settings;
    WebColorTable webColors{};
    const Surface* skin = nullptr;  // nullptr: the built-in skin
    ColorValue slots[2] = {0, kWhite};
    int focus = 0;
    Rect mainRect = Rect::fromSize(100, 100, 120, 150);
    /// Runs after ChangeCol is recorded (for example to follow with an HSB window).
    std::function<void(int, ColorValue, bool)> onChangeCol;

    // Records
    std::vector<ChangeColCall> changeCols;
    std::vector<ToolTip> toolTips;
    std::vector<ActionCode> actions;
    std::vector<std::pair<int, int>> keys;
    std::vector<MenuKind> menus;
    std::vector<Window*> drags;
};

}  // namespace quelda::fake
