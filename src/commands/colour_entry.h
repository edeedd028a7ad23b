#pragma once
// Colours that come in as text (a code typed into a code box, the clipboard's text)
// and the readable-contrast command. Both end in the program's one colour change, so
// the web-safe rule, the undo colour and the HSB window apply as for every colour.

#include <string_view>

#include "commands/program_services.h"
#include "settings/settings.h"
#include "state/slots.h"

namespace quelda {

/// The WCAG ratio that normal text needs (level AA) and that the readable-contrast
/// command aims at.
constexpr double kReadableRatio = 4.5;

/// Reads `text` as a colour code and puts the colour into `slot` (0 outer, 1 inner).
/// A text that names no colour leaves the slot as it was and says why on the message
/// line; an alpha dropped or a colour brought into sRGB is said there too. True when
/// the slot took the colour.
bool EnterColorCode(ProgramServices& program, int slot, std::string_view text);

/// The clipboard's text into the focused slot, by EnterColorCode.
void PasteColor(ProgramServices& program, const ColourSlots& slots);

/// Replaces the focused colour by the nearest one whose ratio against the other slot
/// reaches kReadableRatio: the nearest of the web-safe cube and webcolor.ini's colours
/// while boolSafe is on, else the nearest of all keeping the hue. A colour that is
/// readable already stays, and the message line says so.
void MakeReadable(ProgramServices& program, const Settings& settings, const ColourSlots& slots);

}  // namespace quelda
