#pragma once
// The texts the program puts on the clipboard: a colour's code in one of three forms,
// the copy itself and the message line's report of it. The placeholder encoding of
// the complement and separator texts comes with settings/placeholders.h.

#include <functional>
#include <string>

#include "colour/colour.h"
#include "platform/platform.h"
#include "settings/placeholders.h"

namespace quelda {

/// The built-in copy report; %COPYTEXT% stands for the copied text.
constexpr const char* kDefaultCopyMessage = "Copy:\"%COPYTEXT%\"";

/// Code forms (WayMainText): 0 "(R,G,B)" without blanks, 1 "#RRGGBB", 2 the web colour
/// name from webName, or form 1 when webName gives "" (or is empty); 3..7 the CSS forms
/// of CssCode (css_color.h: "#rrggbb", rgb(), hsl(), hwb(), oklch()); any other way
/// gives "". "No colour" (-1) gives "" in every form.
std::string CodeText(ColorValue color, int way,
                     const std::function<std::string(ColorValue)>& webName);

/// The message line's report of a copy: copyMessage with %COPYTEXT% replaced by the
/// copied text, then %SPACE% by a blank, tab by %TAB% and CR LF by %RETURN%.
std::string CopyReport(const std::string& copyMessage, const std::string& copied);

/// The line break of texts on this platform's clipboard: LF, or CR LF on Windows.
const char* ClipboardLineBreak();

/// Removes every '#' when withoutSharp, puts the text on the clipboard (an empty text
/// too) with its CR LF pairs (the %RETURN% of the snippets) as ClipboardLineBreak(),
/// and reports it: setToolTip(CopyReport(copyMessage, text), 10), the report held
/// for 10 message-line ticks.
void CopyToClipboard(std::string text, bool withoutSharp, Clipboard& clipboard,
                     const std::string& copyMessage,
                     const std::function<void(const std::string&, int)>& setToolTip);

}  // namespace quelda
