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
/// a cancel, or a failure (no session bus, no portal, an error reply, no answer, an
/// answer that is not a colour). A request still open when the application quits is
/// closed at the portal and freed, and `done` never runs.
void PickColorThroughPortal(std::function<void(const DesktopPick&)> done);

/// The colour of a PickColor answer from its three channels, each 0.0..1.0. A channel
/// at most 1e-6 outside that range is a rounding error and clamped; NaN, infinity or
/// anything further out is refused (Failed, with the text for the message line).
DesktopPick PortalColor(double red, double green, double blue);

}  // namespace quelda
