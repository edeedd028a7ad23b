#pragma once
// The desktop's own colour picker through the XDG desktop portal
// (org.freedesktop.portal.Screenshot.PickColor on the session bus), for sessions where
// an X client cannot read the screen.

#include <functional>

#include "platform/platform.h"

namespace quelda {

/// A Wayland session: WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland". The X
/// server there is XWayland, which shows a client only its own windows.
bool WaylandSession();

/// Sends one PickColor request; `done` runs once from the event loop with the colour,
/// a cancel, or a failure (no session bus, no portal, an error reply, no answer).
void PickColorThroughPortal(std::function<void(const DesktopPick&)> done);

}  // namespace quelda
