#pragma once
// A ProgramServices for the tests of the windows, the menus, the options dialog and
// the dispatcher: the settings, the colour slots and the shortcut table in memory, the
// timers as plain intervals, the tool windows' visibility and topmost state as flags,
// and a record of every call made on the program: typed lists per kind of call, and
// all of them in order as text in `calls` ("DoAction(enCopy)", "ChangeFocus(1)").

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/program_services.h"
#include "resources/builtin.h"
#include "settings/settings.h"
#include "state/slots.h"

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

/// "#RRGGBB", as the records show a colour.
inline std::string HexColor(ColorValue c) {
    return "#" + ColorToHex(c);
}

/// Gives the same draw every time, so a random colour is known in advance.
class SameDrawRandom : public RandomSource {
  public:
    void reseed() override {}
    float next() override { return draw; }
    float draw = 0.25F;
};

class FakeProgram : public ProgramServices {
  public:
    struct ChangeColCall {
        int index;
        ColorValue color;
        bool updateHsb;
        friend bool operator==(const ChangeColCall&, const ChangeColCall&) = default;
    };
    struct ToolTip {
        std::string text;
        int hold;
        friend bool operator==(const ToolTip&, const ToolTip&) = default;
    };

    FakeProgram() {
        settings.hsbWidth = 110;
        webColors.fill(0);
        colourSlots.Set(1, kWhite);
    }

    // The colour slots: a change is stored, as the program stores it.
    void SetSlotColor(int index, ColorValue color, bool updateHsb) override {
        changeCols.push_back({index, color, updateHsb});
        Log("SetSlotColor(" + std::to_string(index) + "," + HexColor(color) + "," +
            (updateHsb ? "true" : "false") + ")");
        colourSlots.Set(index, color);
        if (onSetSlotColor) onSetSlotColor(index, color, updateHsb);
    }
    void ChangeFocus(int index) override {
        Log("ChangeFocus(" + std::to_string(index) + ")");
        colourSlots.SetFocus(index);
    }
    void UndoColor(int index) override { Log("UndoColor(" + std::to_string(index) + ")"); }
    std::string CodeText(int index) const override {
        return codeTexts[static_cast<std::size_t>(index & 1)];
    }
    bool ShowDragColor(ColorValue color) override {
        dragColors.push_back(color);
        Log("ShowDragColor(" + (color == kNoColor ? std::string("none") : HexColor(color)) + ")");
        return dragColorShown;
    }
    void RefreshIdleText() override { Log("RefreshIdleText"); }

    void SetToolTip(const std::string& text, int hold) override {
        toolTips.push_back({text, hold});
        Log("SetToolTip(" + text + "," + std::to_string(hold) + ")");
    }

    // Commands
    void DoAction(Action action) override {
        actions.push_back(action);
        // Logged by caption.ini key ("enCopy"), or by number outside the table.
        const int number = ActionNumber(action);
        const char* name = ActionCaptionKey(number);
        Log(std::string("DoAction(") + (name != nullptr ? name : std::to_string(number)) + ")");
        if (onAction) onAction(action);
    }
    void CopyToClipboard(const std::string& text) override { Log("CopyToClipboard(" + text + ")"); }
    std::string ClipboardText() override { return clipboardText; }
    RandomSource& Random() override { return random; }
    void TrimWorkingSet() override { Log("TrimWorkingSet"); }

    // Windows: a tool window shown by ShowToolWindow hides the others, as the program's.
    bool ToolVisible(int n) const override {
        return n >= 0 && n < 4 && toolVisible[static_cast<std::size_t>(n)];
    }
    void ShowToolWindow(int n) override {
        Log("ShowToolWindow(" + std::to_string(n) + ")");
        if (n < 0 || n >= 4) return;
        const bool show = !toolVisible[static_cast<std::size_t>(n)];
        toolVisible.fill(false);
        toolVisible[static_cast<std::size_t>(n)] = show;
    }
    void Minimum() override { Log("Minimum"); }
    void MainShownAgain(int dx, int dy) override {
        Log("MainShownAgain(" + std::to_string(dx) + "," + std::to_string(dy) + ")");
    }
    void End() override { Log("End"); }
    void ShowOptions() override { Log("ShowOptions"); }
    /// The main window, then each visible tool window, as the program does it.
    void SetAllOnTop(bool front) override {
        onTopCalls.push_back(front);
        Log(std::string("SetAllOnTop(") + (front ? "true" : "false") + ")");
        mainTopmost = front;
        for (std::size_t n = 0; n < toolVisible.size(); ++n)
            if (toolVisible[n]) toolTopmost[n] = front;
    }
    void ShowMenu(MenuKind menu) override {
        menus.push_back(menu);
        Log("ShowMenu(" + std::to_string(static_cast<int>(menu)) + ")");
    }
    void StartDrag(Window& self) override {
        drags.push_back(&self);
        Log("StartDrag");
    }
    Rect MainRect() const override { return mainRect; }

    // Keys and help
    void ForwardKey(int keyCode, int shift) override {
        forwardedKeys.emplace_back(keyCode, shift);
        Log("ForwardKey(" + std::to_string(keyCode) + "," + std::to_string(shift) + ")");
    }
    void MainKeyDown(int keyCode, int shift) override {
        Log("MainKeyDown(" + std::to_string(keyCode) + "," + std::to_string(shift) + ")");
    }
    void OpenHelp(const std::string& anchor) override {
        helpAnchors.push_back(anchor);
        Log("OpenHelp(" + anchor + ")");
    }
    ShortcutTable& ShortcutKeys() override { return shortcutKeys; }

    // Favourites
    void AddFavorite() override { Log("AddFavorite"); }
    void DeleteFavorite() override { Log("DeleteFavorite"); }
    void RenameFavorite() override { Log("RenameFavorite"); }
    void ImportPalette() override { Log("ImportPalette"); }
    void ExportPalette() override { Log("ExportPalette"); }

    // Timers
    int ToolTipInterval() const override { return toolTipInterval; }
    void SetToolTipInterval(int ms) override {
        toolTipInterval = ms;
        toolTipSets.push_back(ms);
        Log("SetToolTipInterval(" + std::to_string(ms) + ")");
    }
    int ScrollInterval() const override { return sampleInterval; }
    void SetScrollIntervals(int ms) override {
        sampleInterval = ms;
        favoriteInterval = ms;
        scrollSets.push_back(ms);
        Log("SetScrollIntervals(" + std::to_string(ms) + ")");
    }

    // Files
    const std::string& AppDir() const override { return appDir; }
    /// caption.ini of appDir, read afresh at every call.
    const Captions& CurrentCaptions() override {
        captions = Captions::Load(appDir);
        return captions;
    }
    const WebColorTable& WebColors() const override { return webColors; }
    const std::string& WebColorDir() const override { return appDir; }
    const Surface& Skin() const override { return skin != nullptr ? *skin : BuiltinSkin(); }

    /// The last message line text, "" when none was set.
    std::string LastToolTip() const {
        return toolTips.empty() ? std::string() : toolTips.back().text;
    }

    // State a test sets up
    Settings settings;
    /// Outer black, inner white, the outer focused. (Not "slots": Qt defines that word.)
    ColourSlots colourSlots;
    ShortcutTable shortcutKeys;
    /// What CodeText gives for the outer and the inner code box.
    std::array<std::string, 2> codeTexts{"#000000", "#FFFFFF"};
    /// What ClipboardText gives.
    std::string clipboardText;
    /// What ShowDragColor answers (whether the read-out took the message line).
    bool dragColorShown = false;
    SameDrawRandom random;
    std::string appDir = "/nonexistent-quelda-test-dir/";  // no caption.ini: built-in texts
    Captions captions;                                     // what CurrentCaptions gave last
    WebColorTable webColors{};
    const Surface* skin = nullptr;  // nullptr: the built-in skin
    Rect mainRect = Rect::fromSize(100, 100, 120, 150);
    /// HSB, sample, favourite, others.
    std::array<bool, 4> toolVisible{};
    int toolTipInterval = 300;
    int sampleInterval = 150;
    int favoriteInterval = 150;
    /// Runs after SetSlotColor is recorded (for example to follow with an HSB window).
    std::function<void(int, ColorValue, bool)> onSetSlotColor;
    /// Runs after DoAction is recorded (for example to show the window an action shows).
    std::function<void(Action)> onAction;

    // Records
    std::vector<std::string> calls;
    std::vector<ChangeColCall> changeCols;
    std::vector<ColorValue> dragColors;  // every ShowDragColor, in order
    std::vector<ToolTip> toolTips;
    std::vector<Action> actions;
    std::vector<std::pair<int, int>> forwardedKeys;
    std::vector<MenuKind> menus;
    std::vector<Window*> drags;
    std::vector<bool> onTopCalls;
    bool mainTopmost = false;
    std::array<bool, 4> toolTopmost{};
    std::vector<int> toolTipSets;
    std::vector<int> scrollSets;
    std::vector<std::string> helpAnchors;

  private:
    void Log(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace quelda::fake
