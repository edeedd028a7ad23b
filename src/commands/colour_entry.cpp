/*
 * Takes a colour from text, or computes a readable one, and passes it to SetSlotColor, with
 * messages going out through SetToolTip. PasteColor trims the clipboard's text and leaves parsing
 * and errors to EnterColorCode; MakeReadable works from the colours of both slots. Failures return
 * before SetSlotColor is reached.
 */
#include "commands/colour_entry.h"

#include <array>
#include <string>

#include "colour/contrast.h"
#include "colour/css_color.h"

namespace quelda {

namespace {

constexpr const char* kEmptyClipboardText = "The clipboard holds no colour code";
constexpr const char* kAlreadyReadableText = "Already readable: ";
constexpr const char* kMadeReadableText = "Readable: ";
constexpr const char* kNoReadableWebColorText = "No web color reaches 4.5:1";
constexpr const char* kNoReadableColorText = "No readable color found";

constexpr int kCubeColors = 216;

/// The candidates of the web-safe rule: the 6 x 6 x 6 cube, then webcolor.ini's 140.
std::array<ColorValue, kCubeColors + std::tuple_size_v<WebColorTable>> WebCandidates(
    const WebColorTable& table) {
    std::array<ColorValue, kCubeColors + std::tuple_size_v<WebColorTable>> all{};
    // Reads k as three base-6 digits, each scaled by 51 to span 0..255: k = 47 has the digits 1,
    // 1, 5 and gives (51, 51, 255).
    for (int k = 0; k < kCubeColors; ++k)
        all[static_cast<std::size_t>(k)] = PackRgb(k / 36 * 51, k / 6 % 6 * 51, k % 6 * 51);
    for (std::size_t i = 0; i < table.size(); ++i) all[kCubeColors + i] = table[i];
    return all;
}

/// The read-out of the slots as they are now: the inner colour is the text, the outer
/// its background.
std::string SlotContrast(const ColourSlots& slots) {
    // The order is fixed by slot, not by focus, so moving the focus does not swap text and
    // background in the report.
    return ShortContrastText(slots.Color(1), slots.Color(0));
}

}  // namespace

bool EnterColorCode(ProgramServices& t, int slot, std::string_view text) {
    // An invalid slot is refused silently, before the text is parsed.
    if (!ColourSlots::Valid(slot)) return false;
    const ParsedColor parsed = ParseCssColor(text);
    if (!parsed.ok) {
        t.SetToolTip(parsed.error, kReportHold);
        return false;
    }
    t.SetSlotColor(slot, parsed.color, true);
    if (const std::string notes = ParseNotes(parsed); !notes.empty())
        t.SetToolTip(notes, kReportHold);
    return true;
}

void PasteColor(ProgramServices& t, const ColourSlots& slots) {
    // A code copied from a stylesheet or a terminal often comes with its line break.
    constexpr const char* kBlanks = " \t\r\n";
    const std::string text = t.ClipboardText();
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Covers an empty text and one of blanks only; without this return, substr would throw on
    // npos.
    if (first == std::string::npos) {
        t.SetToolTip(kEmptyClipboardText, kReportHold);
        return;
    }
    const std::size_t last = text.find_last_not_of(kBlanks);
    // For " #fff" and a line break, first is 1 and last is 4, so 4 characters are passed. The view
    // points into the local text, which outlives the call.
    EnterColorCode(t, slots.Focus(), std::string_view(text).substr(first, last - first + 1));
}

void MakeReadable(ProgramServices& t, const Settings& s, const ColourSlots& slots) {
    const int focus = slots.Focus();
    const ColorValue color = slots.Color(focus);
    // Relies on the focus being 0 or 1, which 1 - focus turns into the other slot.
    const ColorValue other = slots.Color(1 - focus);
    if (ContrastRatio(color, other) >= kReadableRatio) {
        t.SetToolTip(kAlreadyReadableText + SlotContrast(slots), kReportHold);
        return;
    }
    ColorValue readable = color;
    if (s.webSafe != kFalse) {
        const auto candidates = WebCandidates(t.WebColors());
        const auto found = ReadableColorAmong(color, other, candidates, kReadableRatio);
        if (!found) {
            t.SetToolTip(kNoReadableWebColorText, kReportHold);
            return;
        }
        readable = *found;
    } else {
        readable = ReadableColor(color, other, kReadableRatio);
    }
    // ReadableColor returns a plain colour with no sign of failure, so its result is measured
    // again before the slot is changed.
    if (readable == color || ContrastRatio(readable, other) < kReadableRatio) {
        t.SetToolTip(kNoReadableColorText, kReportHold);
        return;
    }
    t.SetSlotColor(focus, readable, true);
    // SlotContrast must run after SetSlotColor, so that the report describes the slots after the
    // change.
    t.SetToolTip(kMadeReadableText + SlotContrast(slots), kReportHold);
}

}  // namespace quelda
