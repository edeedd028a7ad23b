#pragma once
// The options dialog without its controls: what the controls show (OptionControls),
// how they are filled from the settings in use and how OK saves them (the key page's
// working copy of the shortcut table is key_editor.h), and the dialog's texts. Standard
// library only, so all of it is tested headless; options_dialog.h maps it onto a Dialog.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "commands/program_services.h"
#include "settings/captions.h"
#include "settings/settings.h"
#include "settings/shortcuts.h"
#include "state/slots.h"
#include "windows/options/dropper_options.h"
#include "windows/options/key_editor.h"

namespace quelda {

/// Where the dialog reads and writes: data.ini and key.ini.
struct OptionsPaths {
    std::string dataIni;
    std::string keyIni;
};

// ---------------------------------------------------------------------------
// Value mappings

/// The values of each option group, by button index.
constexpr std::array<int, 5> kHeaderValues{0, 1, 2, 3, 4};            // WayHeader
constexpr std::array<int, 8> kWayTextValues{0, 1, 2, 3, 4, 5, 6, 7};  // WayMainText
constexpr std::array<int, 4> kToolScrollIntervals{500, 300, 150, 0};  // ms, 0 stops
constexpr std::array<int, 4> kToolWaitValues{1, 3, 5, 0};             // ticks
constexpr std::array<int, 3> kScrollButtonIntervals{300, 150, 80};    // ms
constexpr std::array<int, 3> kHsbWidths{110, 150, 190};               // px; button 3 keeps the size
constexpr int kHsbFormerSize = 3;

/// The slider position 0..100 that shows an alpha: the one nearest to
/// intTrans / 255 x 100 (153 shows as 60, 24 as 9); alphas outside 0..255 clamp.
int SliderFromAlpha(int translucentAlpha);
/// The alpha a slider position 0..100 stores: the integer part of v / 100 x 255
/// (60 gives 153, 9 gives 22).
int AlphaFromSlider(int slider);

/// The numeric value of a Snap text: its longest numeric prefix (blanks, a sign,
/// digits, a decimal point, an exponent); 0 for an empty or non-numeric text.
double SnapTextValue(std::string_view text);

// ---------------------------------------------------------------------------
// The controls

/// What the controls of the four pages show. An option group index is the selected
/// button, -1 when none is selected (a value in use that matches no button).
struct OptionControls {
    // Page 0, "Copy". The texts as shown: tabs and line breaks as %TAB% and %RETURN%.
    bool withoutSharp = false;
    std::string copyBoth;
    std::array<std::array<std::string, 2>, 3> complement;  // [copy 0..2][0 head, 1 tail]
    int header = -1;
    // Page 1, "Shortcut Key" (the list itself is EditKeys).
    bool keyOn = false;
    // Page 2, "Window(1)".
    int wayText = -1;
    bool transEnabled = false;  // translucency supported: ChkTrans can be used
    bool trans = false;
    bool fade = false;
    int slider = 0;  // 0..100
    bool safe = false;
    bool front = false;
    bool contrast = false;  // the contrast read-out (on page 0)
    std::string snap;
    // Page 3, "Window(2)".
    int toolScroll = -1;
    int toolWait = -1;
    int scrollButton = -1;
    int hsb = -1;
    // Page 4, "Pick" (the dropper).
    DropperControls dropper;
};

/// The controls filled from the settings in use. toolTipInterval and scrollInterval
/// are the current intervals of the message-line timer and of the sample window's
/// scroll timer; hsbwFromFile is HSBW as data.ini holds it now.
OptionControls LoadOptionValues(const Settings& settings, const ShortcutTable& keys,
                                int toolTipInterval, int scrollInterval, int hsbwFromFile);

/// The command names by action number: caption.ini's KEY section when a caption.ini is
/// in use (a missing key gives ""), else the built-in display names.
std::vector<std::string> ActionNames(const Captions& captions);

// ---------------------------------------------------------------------------
// Saving

/// OK: writes every value that differs from the one in use into memory and to its
/// file, in one write per file, and applies what takes effect at once (the code
/// boxes, the topmost state, the timers). Corrects controls.snap into 0..30. False
/// when data.ini or key.ini could not be written: the values are in use all the same,
/// and a file that could not be written is left as it was.
bool SaveOptions(OptionControls& controls, const EditKeys& keys, ProgramServices& program,
                 Settings& settings, const ColourSlots& slots, const OptionsPaths& paths);

/// The message line's report of an OK whose values could not be saved. No caption.ini
/// key: a caption.ini without one would turn the report into an empty text.
constexpr const char* kOptionsNotSavedText = "The options are in use but could not be saved";

// ---------------------------------------------------------------------------
// Texts

/// A caption.ini key of section OPTION with its built-in English text, in load order.
struct OptionCaption {
    const char* key;
    const char* builtIn;
};
extern const std::vector<OptionCaption> kOptionCaptions;

/// The dialog's own caption; caption.ini has no key for it.
constexpr const char* kOptionsCaption = "Quelda - Option";

/// The dialog's texts by their caption.ini key.
class OptionCaptions {
  public:
    /// The text of a key of kOptionCaptions.
    const std::string& Text(std::string_view key) const;
    std::map<std::string, std::string, std::less<>> texts;
};

/// The dialog's texts: every key from caption.ini (section OPTION) when a caption.ini
/// is in use, a missing key giving ""; else the built-ins.
OptionCaptions OptionTexts(const Captions& captions);

/// The help anchor of the dialog: "context-0" until a tab is clicked, then the topic
/// of the tab clicked last (page 0..3).
std::string OptionsHelpAnchor(int clickedPage);

}  // namespace quelda
