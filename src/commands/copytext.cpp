/*
 * Writes a colour as text in a numbered form, and copies text to the clipboard with an optional
 * report. CopyToClipboard edits the text first, then hands it to the clipboard and to CopyReport.
 */
#include "commands/copytext.h"

#include <algorithm>

#include "colour/css_color.h"

namespace quelda {

namespace {

constexpr int kCopyReportTicks = 10;

// Built with += rather than "#" + ...: gcc 12 reports a false -Wrestrict on the latter at -O3.
std::string HexForm(ColorValue color) {
    std::string out(1, '#');
    out += ColorToHex(color);
    return out;
}

}  // namespace

std::string CodeText(ColorValue color, int way,
                     const std::function<std::string(ColorValue)>& webName) {
    // "#" alone or "(0,0,0)" would misreport an empty slot as a colour.
    if (color == kNoColor) return std::string();
    switch (way) {
        case 0: {
            RgbTriple rgb;
            SplitRgb(color, rgb);
            std::string out(1, '(');
            out += std::to_string(rgb.R);
            out += ',';
            out += std::to_string(rgb.G);
            out += ',';
            out += std::to_string(rgb.B);
            out += ')';
            return out;
        }
        case 1:
            return HexForm(color);
        case 2: {
            // Calling an empty std::function would throw, so it is tested first; a missing
            // function and an unnamed colour both end in HexForm.
            std::string name = webName ? webName(color) : std::string();
            return name.empty() ? HexForm(color) : name;
        }
        default:
            // The CSS forms: lower-case hex, rgb(), hsl(), hwb(), oklch().
            if (way >= static_cast<int>(CodeForm::HexLower) && way < kCodeFormCount)
                return CssCode(color, static_cast<CodeForm>(way));
            return std::string();
    }
}

std::string CopyReport(const std::string& copyMessage, const std::string& copied) {
    // The copied text goes in first, so a %SPACE% inside it becomes a blank as well. Encoding
    // comes last and thus covers tabs and breaks from both the message and the copied text.
    std::string text = ReplaceAll(copyMessage, "%COPYTEXT%", copied);
    text = ReplaceAll(std::move(text), "%SPACE%", " ");
    return EncodeTabsAndBreaks(std::move(text));
}

void CopyToClipboard(std::string text, bool withoutSharp, Clipboard& clipboard,
                     const std::string& copyMessage,
                     const std::function<void(const std::string&, int)>& setToolTip) {
    if (withoutSharp) text.erase(std::remove(text.begin(), text.end(), '#'), text.end());
    // Only the clipboard gets the converted line breaks; text keeps its CR LF pairs, which
    // CopyReport needs to show them as %RETURN%.
    clipboard.SetText(ReplaceAll(text, "\r\n", ClipboardLineBreak()));
    if (setToolTip) setToolTip(CopyReport(copyMessage, text), kCopyReportTicks);
}

}  // namespace quelda
