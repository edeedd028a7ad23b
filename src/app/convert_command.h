#pragma once
// The command line's colour work, answered without a display and without the GUI:
// --convert (colour codes from the arguments or standard input into one form or all)
// and --contrast (the contrast of a text colour on a background). Standard library
// only; main.cpp parses the options and calls in.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/colour.h"

namespace quelda {

/// The form numbered by its --format word ("dec", "hex", "name", "hex-lower", "rgb",
/// "hsl", "hwb", "oklch"; any letter case), or -1.
int CodeFormFromWord(std::string_view word);

/// The words of --format, as the usage and the messages list them: "dec, hex, ...".
std::string CodeFormWordList();

/// A colour in one of the eight forms: 0..2 as the code boxes write them (form 2 the
/// name from `webName`, else hexadecimal), 3..7 as CssCode writes them.
std::string CodeInForm(ColorValue color, int form,
                       const std::function<std::string(ColorValue)>& webName);

/// The web colour names of webcolor.ini in `folder` as a look-up read once (the file
/// is read at the first call); "" for a colour without a name or without the file.
std::function<std::string(ColorValue)> WebColorNames(const std::function<std::string()>& folder);

/// --convert: each code (a "-" stands for the lines of `in`, one code a line, blank
/// lines skipped) in `form`, one line each, or with form -1 in every form as lines
/// "word<TAB>code" with an empty line after each code's block. An unreadable code is
/// named on `err` and left out; notes (alpha dropped, brought into sRGB) go to `err`
/// too. 0 when every code was read, else 1.
int RunConvert(const std::vector<std::string>& codes, int form,
               const std::function<std::string(ColorValue)>& webName, std::FILE* in, std::FILE* out,
               std::FILE* err);

/// --contrast: one line with the WCAG ratio, its grades and the APCA Lc of `text` on
/// `background`. 1 (and a message on `err`) when either is no colour, else 0.
int RunContrast(std::string_view text, std::string_view background, std::FILE* out, std::FILE* err);

}  // namespace quelda
