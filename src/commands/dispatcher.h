#pragma once
// The one dispatcher of Quelda's commands. Every skin button, menu item,
// shortcut key and the start-up path ends in DoAction; what it does it asks of the
// program (ProgramServices), reading and writing the settings and reading the slots.

#include "commands/program_services.h"
#include "settings/settings.h"
#include "state/slots.h"

namespace quelda {

/// Performs one action (0..26); any other number does nothing. The working set is
/// trimmed after every action except an Adjust Web Color that found boolSafe on.
void DoAction(ProgramServices& program, Settings& settings, const ColourSlots& slots,
              Action action);

}  // namespace quelda
