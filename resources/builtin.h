#pragma once
// The program's built-in pictures, drawn by tools/skingen at build time.

#include "platform/surface.h"

namespace quelda {

/// The 400 x 306 skin: every window is painted from its regions.
const Surface& BuiltinSkin();
/// The 32 x 32 dropper cursor, hot spot (0, 15).
const ArgbImage& DropperCursor();
/// The program and notification-area icon, 32 x 32.
const ArgbImage& AppIcon();

}  // namespace quelda
