#pragma once
// The program's built-in pictures, drawn by tools/skingen at build time.

#include "platform/surface.h"

namespace quelda {

/// The 400 x 306 skin: every window is painted from its regions. Decoded at the
/// first call after start or after ReleaseBuiltinSkin (about 0.3 ms); the reference
/// is valid until the next ReleaseBuiltinSkin.
const Surface& BuiltinSkin();
/// Frees the decoded skin (478 KiB) until its next use.
void ReleaseBuiltinSkin();
/// The 32 x 32 dropper cursor, hot spot (0, 15).
const ArgbImage& DropperCursor();
/// The program and notification-area icon, 32 x 32.
const ArgbImage& AppIcon();

}  // namespace quelda
