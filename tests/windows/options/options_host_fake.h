#pragma once
// An OptionsHost for the options dialog's tests: settings, slots and the shortcut
// table in memory, the three timers as plain intervals, the windows' topmost state,
// and a record of every call the dialog makes on the program.

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "windows/options/options_host.h"

namespace quelda::fake {

class FakeOptionsHost : public OptionsHost {
  public:
    struct ChangeColCall {
        int index;
        ColorValue color;
        bool boolHSB;
        friend bool operator==(const ChangeColCall&, const ChangeColCall&) = default;
    };

    // SlotAccess, SettingsAccess
    int Focus() const override { return focus; }
    ColorValue SlotColors(int index) const override {
        return index >= 0 && index < 2 ? slots[index] : kNoColor;
    }
    void ChangeCol(int index, ColorValue color, bool boolHSB) override {
        changeCols.push_back({index, color, boolHSB});
        if (onChangeCol) onChangeCol();
    }
    void ChangeFocus(int index) override { focus = index; }
    Settings& GetSettings() override { return settings; }

    // OptionsHost
    ShortcutTable& OptionKeys() override { return keys; }
    int ToolTipInterval() const override { return toolTipInterval; }
    void SetToolTipInterval(int ms) override {
        toolTipInterval = ms;
        toolTipSets.push_back(ms);
    }
    int ScrollInterval() const override { return sampleInterval; }
    void SetScrollIntervals(int ms) override {
        sampleInterval = ms;
        favoriteInterval = ms;
        scrollSets.push_back(ms);
    }
    /// The main window, then each visible tool window, as the program does it.
    void ShowAllOnTop(bool front) override {
        onTopCalls.push_back(front);
        mainTopmost = front;
        for (std::size_t n = 0; n < toolVisible.size(); ++n)
            if (toolVisible[n]) toolTopmost[n] = front;
    }
    void OpenOptionsHelp(const std::string& anchor) override { helpAnchors.push_back(anchor); }
    // MessageLine
    void SetToolTip(const std::string& text, int hold) override {
        toolTips.push_back({text, hold});
    }

    // State a test sets up
    Settings settings;
    ShortcutTable keys;
    ColorValue slots[2] = {PackRgb(255, 0, 0), kWhite};
    int focus = 0;
    int toolTipInterval = 300;
    int sampleInterval = 150;
    int favoriteInterval = 150;
    /// HSB, sample, favourite, others.
    std::array<bool, 4> toolVisible{};
    /// Runs after a ChangeCol is recorded.
    std::function<void()> onChangeCol;

    // Records
    std::vector<ChangeColCall> changeCols;
    std::vector<int> toolTipSets;
    std::vector<int> scrollSets;
    std::vector<bool> onTopCalls;
    bool mainTopmost = false;
    std::array<bool, 4> toolTopmost{};
    std::vector<std::string> helpAnchors;
    std::vector<std::pair<std::string, int>> toolTips;
};

}  // namespace quelda::fake
