#!/usr/bin/python3
"""What a screen reader sees of Quelda, through the AT-SPI registry of the session.

    atspi_probe.py tree                      every window of the program, one line per
                                             object: window|role|name|description|states|actions
    atspi_probe.py press WINDOW NAME [TEXT]  runs the default action of the object named
                                             NAME in WINDOW; with TEXT, waits until a
                                             status bar announces a text holding TEXT
                                             (a name change or a text insertion)

Exit status 0 on success, 1 with a message on stderr otherwise. Waits are limited by
ATSPI_PROBE_WAIT seconds (default 10).
"""

import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WAIT = float(os.environ.get("ATSPI_PROBE_WAIT", "10"))
APP_NAME = "quelda"


def fail(message):
    print("atspi_probe: " + message, file=sys.stderr)
    sys.exit(1)


def find_app():
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == APP_NAME:
                return app
        time.sleep(0.1)
    fail("no application named %r on the accessibility bus" % APP_NAME)


def children(obj):
    return [obj.get_child_at_index(i) for i in range(obj.get_child_count())]


def states(obj):
    return sorted(s.value_nick for s in obj.get_state_set().get_states())


def actions(obj):
    action = obj.get_action_iface() if hasattr(obj, "get_action_iface") else None
    if action is None:
        return []
    return [action.get_action_name(i) for i in range(action.get_n_actions())]


def showing_windows(app):
    return [w for w in children(app) if "showing" in states(w)]


def find_window(app, title):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        for window in showing_windows(app):
            if window.get_name() == title:
                return window
        time.sleep(0.1)
    fail("no showing window %r" % title)


def find_child(window, name):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        for child in children(window):
            if child.get_name() == name:
                return child
        time.sleep(0.1)
    fail("window %r has no object named %r" % (window.get_name(), name))


def cmd_tree(app):
    for window in showing_windows(app):
        title = window.get_name()
        for child in children(window):
            print("|".join([title, child.get_role_name(), child.get_name(),
                            child.get_description(), ",".join(states(child)),
                            ",".join(actions(child))]))


def status_text(obj):
    """The whole text of a status bar, or None for any other object."""
    if obj is None or obj.get_role() != Atspi.Role.STATUS_BAR:
        return None
    text = obj.get_text_iface() if hasattr(obj, "get_text_iface") else None
    if text is not None:
        return text.get_text(0, -1)
    return obj.get_name()


def cmd_press(app, title, name, expected):
    target = find_child(find_window(app, title), name)
    heard = []
    loop = GLib.MainLoop()

    def on_event(event):
        said = status_text(event.source)
        if said is None:
            return
        if event.type.startswith("object:text-changed:insert") and isinstance(
                event.any_data, str):
            said = event.any_data
        heard.append("%s: %s" % (event.type, said))
        if expected is not None and expected in said:
            loop.quit()

    listener = Atspi.EventListener.new(on_event)
    listener.register("object:property-change:accessible-name")
    listener.register("object:text-changed:insert")
    # The registry passes the listeners on to the program before the action runs.
    GLib.timeout_add(300, lambda: (run_action(target), False)[1])
    if expected is None:
        GLib.timeout_add(800, lambda: (loop.quit(), False)[1])
    else:
        GLib.timeout_add(int(WAIT * 1000), lambda: (loop.quit(), False)[1])
    loop.run()
    if expected is not None and not any(expected in h for h in heard):
        fail("no status bar announced %r; heard: %r" % (expected, heard))
    for line in heard:
        print(line)


def run_action(obj):
    names = actions(obj)
    if "Press" not in names:
        fail("%r has no Press action (%r)" % (obj.get_name(), names))
    if not obj.get_action_iface().do_action(names.index("Press")):
        fail("the Press action of %r failed" % obj.get_name())


def main(argv):
    if len(argv) < 2:
        fail(__doc__)
    app = find_app()
    if argv[1] == "tree":
        cmd_tree(app)
    elif argv[1] == "press" and len(argv) in (4, 5):
        cmd_press(app, argv[2], argv[3], argv[4] if len(argv) == 5 else None)
    else:
        fail(__doc__)


if __name__ == "__main__":
    main(sys.argv)
