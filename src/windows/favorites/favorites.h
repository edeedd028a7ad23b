#pragma once
// The favourite window: its frame, close button, moving and menu. The favourite
// list and its commands are not built yet; ColorAdd, ColorDelete and ColorRename
// are the hooks the dispatcher and the favourite menu already call.

#include "commands/host.h"
#include "platform/platform.h"
#include "windows/behaviour/tool_frame.h"

namespace quelda {

/// "Quelda - Favorite", 150 x 165 client pixels (2250 x 2475 twips).
class FrmFvrt : public ToolFrameWindow {
public:
    FrmFvrt(Platform& platform, Host& host);

    /// Adds the focused colour to the list (no list yet: does nothing).
    void ColorAdd() {}
    /// Deletes the selected favourite (no list yet: does nothing).
    void ColorDelete() {}
    /// Renames the selected favourite (no list yet: does nothing).
    void ColorRename() {}
};

}  // namespace quelda
