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

int SliderFromAlpha(int translucentAlpha) {
    // Both ways in double precision so that the dialog's own values round-trip:
    // AlphaFromSlider(SliderFromAlpha(AlphaFromSlider(v))) == AlphaFromSlider(v).
    const double v = RoundHalfEven(static_cast<double>(translucentAlpha) / 255.0 * 100.0);
    return static_cast<int>(std::clamp(v, 0.0, 100.0));
}

int AlphaFromSlider(int slider) {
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
    c.withoutSharp = On(s.copyWithoutHash);
    c.copyBoth = EncodeTabsAndBreaks(s.bothSeparator);
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t part = 0; part < 2; ++part)
            c.complement[k][part] = EncodeTabsAndBreaks(s.copyWrappers[k][part]);
    c.header = IndexOf(kHeaderValues, s.copyButtonAction);
    c.keyOn = On(keys.enabled);
    c.wayText = IndexOf(kWayTextValues, s.mainCodeForm);
    c.transEnabled = On(s.translucencySupported);
    if (c.transEnabled) {
        c.trans = On(s.translucent);
        c.fade = On(s.fade);
        c.slider = SliderFromAlpha(s.translucentAlpha);
    }
    c.safe = On(s.webSafe);
    c.front = On(s.onTop);
    c.contrast = On(s.contrastReadout);
    c.snap = std::to_string(s.snapDistance);
    c.toolScroll = IndexOf(kToolScrollIntervals, toolTipInterval);
    c.toolWait = IndexOf(kToolWaitValues, s.messageWait);
    c.scrollButton = IndexOf(kScrollButtonIntervals, scrollInterval);
    c.hsb = On(s.hsbKeepsSize) ? kHsbFormerSize : IndexOf(kHsbWidths, hsbwFromFile);
    c.dropper = LoadDropperControls(s.dropper);
    return c;
}

std::vector<std::string> ActionNames(const Captions& captions) {
    std::vector<std::string> names;
    names.reserve(kActionCount);
    for (int code = 0; code < kActionCount; ++code)
        names.push_back(
            captions.Text(kKeySection, ActionCaptionKey(code), ActionDisplayName(code)));
    return names;
}

// ---------------------------------------------------------------------------
// Saving

bool SaveOptions(OptionControls& c, const EditKeys& editKeys, ProgramServices& host, Settings& s,
                 const ColourSlots& slots, const OptionsPaths& paths) {
    // One atomic replace per file: a crash or a full disk in the middle leaves either
    // all of OK's changes in a file or none of them.
    IniBatch data(paths.dataIni);
    // A field written in its stored form under its key. The order of the writes is the
    // order a file that lacks the keys gets them in.
    const auto store = [&data](const SettingField& field, const Settings& from) {
        const DataIniField& row = DataIniFieldOf(field);
        data.Put(kGeneral, row.key, StoredText(row, from));
    };
    const auto set = [&s, &store](auto Settings::*field, auto value) {
        s.*field = std::move(value);
        store(field, s);
    };
    // Only a value that differs from the one in use is written; true when it was.
    const auto update = [&s, &set](auto Settings::*field, auto value) {
        if (s.*field == value) return false;
        set(field, std::move(value));
        return true;
    };
    const auto flag = [](bool on) { return on ? kTrue : kFalse; };

    update(&Settings::copyWithoutHash, flag(c.withoutSharp));
    update(&Settings::bothSeparator, ExpandTyped(c.copyBoth));
    for (std::uint8_t k = 0; k < 3; ++k) {
        for (std::uint8_t part = 0; part < 2; ++part) {
            std::string t = ExpandTyped(c.complement[k][part]);
            if (t == s.copyWrappers[k][part]) continue;
            s.copyWrappers[k][part] = std::move(t);
            store(CopyWrapperPart{k, part}, s);
        }
    }
    // A group with nothing selected stores a plain copy.
    {
        const int* v = ValueAt(kHeaderValues, c.header);
        update(&Settings::copyButtonAction, Narrow16(v != nullptr ? *v : 0));
    }

    // The shortcut keys, to key.ini.
    const bool keysSaved = SaveShortcutKeys(c.keyOn, editKeys, host.ShortcutKeys(), paths.keyIni);

    // With no button selected (data.ini held a form the dialog does not offer) the
    // form in use stays: storing some other form would change the code boxes although
    // the user chose nothing.
    if (const int* v = ValueAt(kWayTextValues, c.wayText);
        v != nullptr && update(&Settings::mainCodeForm, Narrow16(*v))) {
        // Both code boxes show the new form at once.
        host.SetSlotColor(0, slots.Color(0), true);
        host.SetSlotColor(1, slots.Color(1), true);
    }

    // Without system support the translucency settings are neither shown nor saved.
    if (On(s.translucencySupported)) {
        update(&Settings::translucent, flag(c.trans));
        update(&Settings::fade, flag(c.fade));
        update(&Settings::translucentAlpha,
               Narrow16(AlphaFromSlider(std::clamp(c.slider, 0, 100))));
    }

    update(&Settings::webSafe, flag(c.safe));
    if (update(&Settings::onTop, flag(c.front))) host.SetAllOnTop(c.front);
    // Not a row of kDataIniFields (a new data.ini holds no line for it): written only
    // when it is switched.
    if (On(s.contrastReadout) != c.contrast) {
        s.contrastReadout = flag(c.contrast);
        data.Put(kGeneral, kContrastReadoutKey, c.contrast ? "-1" : "0");
        host.RefreshIdleText();
    }

    // The snap distance, corrected into its range in the box first.
    {
        const SettingRange range = DataIniFieldOf(&Settings::snapDistance).range;
        double value = SnapTextValue(c.snap);
        if (value < range.min) {
            c.snap = std::to_string(range.min);
            value = range.min;
        } else if (value > range.max) {
            c.snap = std::to_string(range.max);
            value = range.max;
        }
        update(&Settings::snapDistance, Narrow16(static_cast<int>(RoundHalfEven(value))));
    }

    // The timers take a new interval at once; it is written whenever it differs from
    // the timer's.
    if (const int* v = ValueAt(kToolScrollIntervals, c.toolScroll);
        v != nullptr && *v != host.ToolTipInterval()) {
        host.SetToolTipInterval(*v);
        set(&Settings::messageScrollInterval, std::int32_t{host.ToolTipInterval()});
    }
    if (const int* v = ValueAt(kToolWaitValues, c.toolWait); v != nullptr)
        update(&Settings::messageWait, Narrow16(*v));
    // The scroll buttons of the sample and favourite windows share one speed.
    if (const int* v = ValueAt(kScrollButtonIntervals, c.scrollButton);
        v != nullptr && *v != host.ScrollInterval()) {
        host.SetScrollIntervals(*v);
        set(&Settings::sampleScrollInterval, std::int32_t{*v});
        set(&Settings::favoritesScrollInterval, std::int32_t{*v});
    }

    // The HSB size, on every OK. The width is for the HSB window's next load: the one
    // in use stays.
    if (const int* v = ValueAt(kHsbWidths, c.hsb); v != nullptr) {
        Settings next = s;
        next.hsbWidth = *v;
        store(&Settings::hsbWidth, next);
        set(&Settings::hsbKeepsSize, kFalse);
    } else {
        set(&Settings::hsbKeepsSize, kTrue);
    }

    // The dropper's keys, each written only when it changed.
    {
        const DropperSettings next = DropperFromControls(c.dropper, s.dropper);
        PutDropperSettings(data, next, s.dropper);
        s.dropper = next;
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
    {"WayText3", "#ffffff"},
    {"WayText4", "rgb"},
    {"WayText5", "hsl"},
    {"WayText6", "hwb"},
    {"WayText7", "oklch"},
    {"Contrast", "Contrast read-out"},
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
    {"TSPick", "Pick"},
    {"PickSize", "The area the dropper takes"},
    {"PickSize0", "One pixel"},
    {"PickSize1", "Mean of 3 x 3 pixels"},
    {"PickSize2", "Mean of 5 x 5 pixels"},
    {"PickKey", "Global pick key (X11)"},
    {"PickKeyNote", "Or bind quelda --dropper to a desktop key"},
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
    // The Pick page has a topic of its own beside the four numbered ones.
    static constexpr std::array<int, 5> kTopics{14, 18, 19, 20, 21};
    const int topic =
        clickedPage >= 0 && clickedPage < 5 ? kTopics[static_cast<std::size_t>(clickedPage)] : 0;
    return "context-" + std::to_string(topic);
}

}  // namespace quelda
