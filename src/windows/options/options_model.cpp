#include "windows/options/options_model.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <utility>

#include "colour/colour.h"
#include "commands/actions.h"
#include "settings/captions.h"
#include "settings/ini.h"
#include "settings/placeholders.h"

namespace quelda {

namespace {

constexpr const char* kOptionSection = "OPTION";
constexpr const char* kKeySection = "KEY";

template <std::size_t N>
int IndexOf(const std::array<int, N>& values, int value) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value) return static_cast<int>(i);
    return -1;
}

/// The value of button `index` of a group, or nullptr when none is selected.
template <std::size_t N>
const int* ValueAt(const std::array<int, N>& values, int index) {
    if (index < 0 || index >= static_cast<int>(N)) return nullptr;
    return &values[static_cast<std::size_t>(index)];
}

bool On(Bool16 v) {
    return v != kFalse;
}

/// The stored form of a typed text. The boxes hold one line, but a break that got in
/// (pasted) would cut the INI value at that point; taken as a line break it is stored
/// as %RETURN% instead.
std::string ExpandTyped(const std::string& typed) {
    std::string oneLine;
    oneLine.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\r' || c == '\n') {
            oneLine += "\r\n";
            if (c == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') ++i;
        } else if (c != '\0') {  // a NUL would end the INI value as well
            oneLine += c;
        }
    }
    return ExpandPlaceholders(std::move(oneLine));
}

}  // namespace

// ---------------------------------------------------------------------------
// Value mappings

int SliderFromTrans(int intTrans) {
    // Both ways in double precision so that the dialog's own values round-trip:
    // TransFromSlider(SliderFromTrans(TransFromSlider(v))) == TransFromSlider(v).
    const double v = RoundHalfEven(static_cast<double>(intTrans) / 255.0 * 100.0);
    return static_cast<int>(std::clamp(v, 0.0, 100.0));
}

int TransFromSlider(int slider) {
    return static_cast<int>(std::floor(static_cast<double>(slider) / 100.0 * 255.0));
}

double SnapTextValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const std::size_t digitsFrom = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    bool digits = i > digitsFrom;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fracFrom = ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        digits = digits || i > fracFrom;
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
        const std::size_t expFrom = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j > expFrom) i = j;  // "5e" is 5: the exponent needs a digit
    }
    std::string_view number = text.substr(start, i - start);
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double value = 0;
    const std::errc ec = std::from_chars(number.data(), number.data() + number.size(), value).ec;
    if (ec == std::errc::result_out_of_range) {
        // Only the side of the range matters for the correction: a tiny magnitude
        // ("1e-999") is 0, a huge one beyond either end.
        const std::size_t e = number.find_first_of("eE");
        if (e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-') return 0;
        const bool negative = !number.empty() && number.front() == '-';
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return ec == std::errc() ? value : 0;
}

// ---------------------------------------------------------------------------
// Loading

OptionControls LoadOptionValues(const Settings& s, const ShortcutTable& keys, int toolTipInterval,
                                int scrollInterval, int hsbwFromFile) {
    OptionControls c;
    c.withoutSharp = On(s.BWithoutSharp);
    c.copyBoth = EncodeTabsAndBreaks(s.strBoth);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t part = 0; part < 2; ++part)
            c.complement[k][part] = EncodeTabsAndBreaks(s.Complement[k][part]);
    c.header = IndexOf(kHeaderValues, s.WayHeader);
    c.keyOn = On(keys.boolKey);
    c.wayText = IndexOf(kWayTextValues, s.WayMainText);
    c.transEnabled = On(s.TransSupported);
    if (c.transEnabled) {
        c.trans = On(s.boolTrans);
        c.fade = On(s.boolFade);
        c.slider = SliderFromTrans(s.intTrans);
    }
    c.safe = On(s.boolSafe);
    c.front = On(s.boolFront);
    c.snap = std::to_string(s.Snap);
    c.toolScroll = IndexOf(kToolScrollIntervals, toolTipInterval);
    c.toolWait = IndexOf(kToolWaitValues, s.ToolWait);
    c.scrollButton = IndexOf(kScrollButtonIntervals, scrollInterval);
    c.hsb = On(s.boolHSBW) ? kHsbFormerSize : IndexOf(kHsbWidths, hsbwFromFile);
    return c;
}

std::vector<std::string> ActionNames(const Captions& captions) {
    std::vector<std::string> names;
    names.reserve(kActionCount);
    for (int code = 0; code < kActionCount; ++code)
        names.push_back(
            captions.Text(kKeySection, ActionMemberName(code), ActionDisplayName(code)));
    return names;
}

// ---------------------------------------------------------------------------
// The key page

EditKeys::EditKeys(const ShortcutTable& table, std::vector<std::string> actionNames)
    : keys_(table.keys), names_(std::move(actionNames)) {
    if (keys_.empty()) keys_.push_back(ShortcutKey{});  // the table is never empty
    names_.resize(kActionCount);
}

std::string EditKeys::NameOf(std::int32_t action) const {
    if (action < 0 || action >= kActionCount) return {};
    return names_[static_cast<std::size_t>(action)];
}

void EditKeys::Capture(int keyCode, int shift) {
    newKeyCode_ = Narrow16(keyCode);
    newShift_ = Narrow16(shift);
    keyText_ = KeyName(newKeyCode_, newShift_);
}

void EditKeys::ChooseAction(int action) {
    if (action < 0 || action >= kActionCount) return;
    combo_ = action;
    newAction_ = Narrow16(action);
}

void EditKeys::ClickRow(int row) {
    SelectRow(row);
    if (selected_ < 0) return;
    const ShortcutKey& k = keys_[static_cast<std::size_t>(selected_)];
    if (k.Action >= 0 && k.Action < kActionCount) {
        ChooseAction(k.Action);
    } else {
        combo_ = -1;  // nothing to select; the command chosen before stays
    }
    newKeyCode_ = k.KeyCode;
    newShift_ = k.Shift;
    keyText_ = KeyName(k.KeyCode, k.Shift);
}

void EditKeys::SelectRow(int row) {
    const int rows = noRows_ ? 0 : static_cast<int>(keys_.size());
    selected_ = row >= 0 && row < rows ? row : -1;
}

void EditKeys::Add() {
    if (keyText_.empty()) return;
    const ShortcutKey entry{newKeyCode_, newShift_, newAction_};
    if (noRows_) {
        // The entry kept after every row was deleted is not in the list; binding a
        // key replaces it, so the table holds exactly the rows the user sees.
        keys_.front() = entry;
        noRows_ = false;
        selected_ = 0;
        return;
    }
    const int p = selected_ < 0 ? 0 : selected_;
    keys_.insert(keys_.begin() + p, entry);
    selected_ = p;  // the new binding
}

void EditKeys::Delete() {
    if (selected_ < 0) return;
    if (keys_.size() == 1) {
        noRows_ = true;
        selected_ = -1;
        return;
    }
    keys_.erase(keys_.begin() + selected_);
    // The row that moved into the place, so that Delete can be pressed again.
    selected_ = std::min(selected_, static_cast<int>(keys_.size()) - 1);
}

void EditKeys::Up() {
    if (selected_ < 1) return;
    std::swap(keys_[static_cast<std::size_t>(selected_ - 1)],
              keys_[static_cast<std::size_t>(selected_)]);
    --selected_;
}

void EditKeys::Down() {
    if (selected_ < 0 || selected_ + 1 >= static_cast<int>(keys_.size())) return;
    std::swap(keys_[static_cast<std::size_t>(selected_)],
              keys_[static_cast<std::size_t>(selected_ + 1)]);
    ++selected_;
}

std::vector<EditKeys::Row> EditKeys::Rows() const {
    std::vector<Row> rows;
    if (noRows_) return rows;
    rows.reserve(keys_.size());
    for (const ShortcutKey& k : keys_)
        rows.push_back({NameOf(k.Action), KeyName(k.KeyCode, k.Shift)});
    return rows;
}

// ---------------------------------------------------------------------------
// Saving

bool SaveOptions(OptionControls& c, const EditKeys& editKeys, OptionsHost& host,
                 const OptionsPaths& paths) {
    Settings& s = host.GetSettings();
    // One atomic replace per file: a crash or a full disk in the middle leaves either
    // all of OK's changes in a file or none of them.
    IniBatch data(paths.dataIni);
    IniBatch keyIni(paths.keyIni);
    auto write = [&data](const char* key, const std::string& value) {
        data.Put(kGeneral, key, value);
    };
    auto writeKey = [&keyIni](const std::string& key, const std::string& value) {
        keyIni.Put(kGeneral, key, value);
    };
    auto flag = [](bool on) { return std::string(on ? "-1" : "0"); };
    // boolSafe and boolFront are stored as the check box value.
    auto checkValue = [](bool on) { return std::string(on ? "1" : "0"); };

    // 1. BWithoutSharp
    if (c.withoutSharp != On(s.BWithoutSharp)) {
        s.BWithoutSharp = c.withoutSharp ? kTrue : kFalse;
        write("BWithoutSharp", flag(c.withoutSharp));
    }

    // 2. strBoth
    if (std::string t = ExpandTyped(c.copyBoth); t != s.strBoth) {
        write("strBoth", EncodePlaceholders(t));
        s.strBoth = std::move(t);
    }

    // 3. The complement heads and tails, each under its own key.
    for (std::size_t k = 0; k < 3; ++k) {
        for (std::size_t part = 0; part < 2; ++part) {
            std::string t = ExpandTyped(c.complement[k][part]);
            if (t == s.Complement[k][part]) continue;
            write(("strComplement" + std::to_string(k) + std::to_string(part)).c_str(),
                  EncodePlaceholders(t));
            s.Complement[k][part] = std::move(t);
        }
    }

    // 4. WayHeader: a group with nothing selected stores a plain copy.
    {
        const int* v = ValueAt(kHeaderValues, c.header);
        const int header = v != nullptr ? *v : 0;
        if (header != s.WayHeader) {
            s.WayHeader = Narrow16(header);
            write("WayHeader", std::to_string(header));
        }
    }

    // 5. The shortcut keys, to key.ini.
    bool keysSaved = true;
    {
        ShortcutTable& live = host.OptionKeys();
        if (c.keyOn != On(live.boolKey)) {
            live.boolKey = c.keyOn ? kTrue : kFalse;
            writeKey("boolKey", flag(c.keyOn));
        }
        const std::vector<ShortcutKey>& edited = editKeys.Keys();
        const std::size_t before = live.keys.size();
        const int last = static_cast<int>(edited.size()) - 1;
        if (last != live.KeyMax) {
            live.KeyMax = Narrow16(last);
            writeKey("KeyMax", std::to_string(last));
        }
        live.keys.resize(edited.size());
        for (std::size_t i = 0; i < edited.size(); ++i) {
            const std::string n = std::to_string(i);
            ShortcutKey& k = live.keys[i];
            const ShortcutKey& e = edited[i];
            const bool fresh = i >= before;
            if (fresh || k.Action != e.Action) {
                k.Action = e.Action;
                writeKey("Action" + n, std::to_string(e.Action));
            }
            if (fresh || k.KeyCode != e.KeyCode) {
                k.KeyCode = e.KeyCode;
                writeKey("KeyCode" + n, std::to_string(e.KeyCode));
            }
            if (fresh || k.Shift != e.Shift) {
                k.Shift = e.Shift;
                writeKey("Shift" + n, std::to_string(e.Shift));
            }
        }
        keysSaved = keyIni.Commit();
    }

    // 6. WayMainText. With no button selected (data.ini held a form the dialog does
    // not offer) the form in use stays: storing some other form would change the code
    // boxes although the user chose nothing.
    if (const int* v = ValueAt(kWayTextValues, c.wayText); v != nullptr && *v != s.WayMainText) {
        s.WayMainText = Narrow16(*v);
        write("WayMainText", std::to_string(*v));
        // Both code boxes show the new form at once.
        host.ChangeCol(0, host.SlotColors(0), true);
        host.ChangeCol(1, host.SlotColors(1), true);
    }

    // 7. Translucency: without system support the settings are neither shown nor saved.
    if (On(s.TransSupported)) {
        if (c.trans != On(s.boolTrans)) {
            s.boolTrans = c.trans ? kTrue : kFalse;
            write("boolTrans", flag(c.trans));
        }
        if (c.fade != On(s.boolFade)) {
            s.boolFade = c.fade ? kTrue : kFalse;
            write("boolFade", flag(c.fade));
        }
        const int alpha = TransFromSlider(std::clamp(c.slider, 0, 100));
        if (alpha != s.intTrans) {
            s.intTrans = Narrow16(alpha);
            write("intTrans", std::to_string(alpha));
        }
    }

    // 8. boolSafe
    if (c.safe != On(s.boolSafe)) {
        s.boolSafe = c.safe ? kTrue : kFalse;
        write("boolSafe", checkValue(c.safe));
    }

    // 9. boolFront, applied at once.
    if (c.front != On(s.boolFront)) {
        s.boolFront = c.front ? kTrue : kFalse;
        write("boolFront", checkValue(c.front));
        host.ShowAllOnTop(c.front);
    }

    // 10. Snap, corrected into 0..30 pixels in the box first.
    {
        double value = SnapTextValue(c.snap);
        if (value < 0) {
            c.snap = "0";
            value = 0;
        } else if (value > 30) {
            c.snap = "30";
            value = 30;
        }
        const int snap = static_cast<int>(RoundHalfEven(value));
        if (snap != s.Snap) {
            s.Snap = Narrow16(snap);
            write("Snap", std::to_string(snap));
        }
    }

    // 11. The message line's scroll speed: the timer at once.
    if (const int* v = ValueAt(kToolScrollIntervals, c.toolScroll);
        v != nullptr && *v != host.ToolTipInterval()) {
        host.SetToolTipInterval(*v);
        s.ToolScrl = host.ToolTipInterval();
        write("ToolScrl", std::to_string(s.ToolScrl));
    }

    // 12. The message line's rest before scrolling.
    if (const int* v = ValueAt(kToolWaitValues, c.toolWait); v != nullptr && *v != s.ToolWait) {
        s.ToolWait = Narrow16(*v);
        write("ToolWait", std::to_string(*v));
    }

    // 13. The scroll buttons of the sample and favourite windows share one speed.
    if (const int* v = ValueAt(kScrollButtonIntervals, c.scrollButton);
        v != nullptr && *v != host.ScrollInterval()) {
        host.SetScrollIntervals(*v);
        s.SmplScrl = *v;
        s.FvrtScrl = *v;
        write("SmplScrl", std::to_string(*v));
        write("FvrtScrl", std::to_string(*v));
    }

    // 14. The HSB size, on every OK; the HSB window takes it at its next load.
    if (const int* v = ValueAt(kHsbWidths, c.hsb); v != nullptr) {
        write("HSBW", std::to_string(*v));
        s.boolHSBW = kFalse;
        write("boolHSBW", "0");
    } else {
        s.boolHSBW = kTrue;
        write("boolHSBW", "-1");
    }

    const bool dataSaved = data.Commit();
    return dataSaved && keysSaved;
}

// ---------------------------------------------------------------------------
// Texts

const std::vector<OptionCaption> kOptionCaptions = {
    {"TSCopy", "Copy"},
    {"TSKey", "Shortcut Key"},
    {"TSWin1", "Window(1)"},
    {"TSWin2", "Window(2)"},
    {"WithoutSharp", "Without # on copy"},
    {"CopyBoth", "CopyBoth:"},
    {"CopyBothO", "OuterColor + "},
    {"CopyBothI", " + InnerColor"},
    {"ComCopy1", "Ex.Copy1:"},
    {"ComCopy2", "Ex.Copy2:"},
    {"ComCopy3", "Ex.Copy3:"},
    {"ComCopyM", "+ Text +"},
    {"Header", "On Click CopyButton"},
    {"Header0", "Normal"},
    {"Header1", "Ex.Copy1"},
    {"Header2", "Ex.Copy2"},
    {"Header3", "Ex.Copy3"},
    {"Header4", "Menu"},
    {"Key", "Shortcut Key"},
    {"LVName", "Name"},
    {"LVKey", "Key"},
    {"CmdLift", "Up"},
    {"CmdDrop", "Down"},
    {"CmdDelete", "Delete"},
    {"CmdAdd", "Add"},
    {"WayText", "The Way to show the Color Code"},
    {"WayText0", "Dec.       <(255,255,255)>"},
    {"WayText1", "Hex.       <#FFFFFF>"},
    {"WayText2", "ColorName  <White> (else Hex.)"},
    {"Trans", "Transparent when inactive"},
    {"Fade", "Fade in/out"},
    {"Safe", "Adjust web color"},
    {"Front", "Show window on Top"},
    {"Snap", "Snap(0-30px)"},
    {"ToolTipScroll", "Comment Scroll speed"},
    {"ToolTipScroll0", "Slow"},
    {"ToolTipScroll1", "Middle"},
    {"ToolTipScroll2", "Quick"},
    {"ToolTipScroll3", "Nothing"},
    {"ToolTipWait", "Comment Wait before scrolling"},
    {"ToolTipWait0", "Slow"},
    {"ToolTipWait1", "Middle"},
    {"ToolTipWait2", "Quick"},
    {"ToolTipWait3", "Nothing"},
    {"ScrollButton", "Scroll Button speed"},
    {"ScrollButton0", "Slow"},
    {"ScrollButton1", "Middle"},
    {"ScrollButton2", "Quick"},
    {"HSB", "HSB default size(SB graph size)"},
    {"HSB0", "Small(60px)"},
    {"HSB1", "Middle(100px)"},
    {"HSB2", "Large(140px)"},
    {"HSB3", "Former size"},
    {"OK", "OK"},
    {"Cancel", "Cancel"},
    {"Help", "Help"},
};

const std::string& OptionCaptions::Text(std::string_view key) const {
    const auto it = texts.find(key);
    assert(it != texts.end() && "not a key of kOptionCaptions");
    static const std::string kEmpty;
    return it != texts.end() ? it->second : kEmpty;
}

OptionCaptions OptionTexts(const Captions& captions) {
    OptionCaptions out;
    for (const OptionCaption& c : kOptionCaptions)
        out.texts.emplace(c.key, captions.Text(kOptionSection, c.key, c.builtIn));
    return out;
}

std::string OptionsHelpAnchor(int clickedPage) {
    static constexpr std::array<int, 4> kTopics{14, 18, 19, 20};
    const int topic =
        clickedPage >= 0 && clickedPage < 4 ? kTopics[static_cast<std::size_t>(clickedPage)] : 0;
    return "context-" + std::to_string(topic);
}

}  // namespace quelda
