#pragma once
// The clipboard's hand-over to a clipboard manager at the program's end, with a bound
// of our own: Qt makes the same exchange when its application goes, but waits up to
// 5 s for a manager that does not answer. One implementation per window system,
// chosen in CMake (clipboard_handover_xcb.cpp, clipboard_handover_none.cpp).

namespace quelda::native {

/// Asks the clipboard manager, if one runs, to keep the clipboard that this program
/// owns (X11: a SAVE_TARGETS conversion of CLIPBOARD_MANAGER), and serves its
/// requests for the data meanwhile, for at most `limitMs` milliseconds. True when the
/// manager answered that it saved the clipboard.
bool SaveClipboardWithManager(int limitMs);

}  // namespace quelda::native
