#pragma once
// The sample window: its frame, close button, moving and menu. The list of the
// 140 web colours is not drawn yet.

#include "commands/host.h"
#include "platform/platform.h"
#include "windows/behaviour/tool_frame.h"

namespace quelda {

/// "Quelda - Sample", 120 x 132 client pixels (1800 x 1980 twips).
class FrmSmpl : public ToolFrameWindow {
public:
    FrmSmpl(Platform& platform, Host& host);
};

}  // namespace quelda
