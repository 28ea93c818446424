#!/usr/bin/python3
"""The popover as a screen reader and a keyboard user meet it.

Run inside tests/support/x-session.sh: starts the accessibility bus on the private session bus,
the demo build with Qt's accessibility on, and reads the popover's tree over AT-SPI while
xdotool types. Usage: tst_accessibility.py RALLYLINE_DEMO_EXECUTABLE
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    print(("PASS   : " if condition else "FAIL!  : ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wait_for(probe, seconds=10.0):
    """The first truthy value of probe() within the time, else None."""
    end = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # objects come and go while the tree is rebuilt
            value = None
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def walk(node):
    if node is None:
        return
    yield node
    for child in node:
        yield from walk(child)


# Newer AT-SPI (Debian 13) calls a push button "button".
ROLE_NAMES = {"button": "push button"}


def role_of(node):
    name = node.getRoleName()
    return ROLE_NAMES.get(name, name)


def has(node, state):
    return node.getState().contains(state)


def described(node):
    return f"{role_of(node)} {node.name!r}" if node is not None else "nothing"


class App:
    def __init__(self, executable):
        self.launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_for(lambda: subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True).returncode == 0)
        self.executable = executable
        self.environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANGUAGE="",
                                ASAN_OPTIONS="detect_leaks=0")
        self.process = subprocess.Popen([executable], env=self.environment)
        self.root = wait_for(self.application, 30)

    def application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Rallyline Demo" and app.childCount:
                return app

    def nodes(self, within=None, showing=True):
        return [n for n in walk(within or self.root) if not showing or has(n, pyatspi.STATE_SHOWING)]

    def find(self, role, name=None, starts=None, within=None, showing=True):
        for node in self.nodes(within, showing):
            if role_of(node) == role and (name is None or node.name == name) and (
                    starts is None or node.name.startswith(starts)):
                return node

    def focused(self):
        """The innermost focused object: a focus scope reads as focused with what it holds."""
        inner = None
        for node in walk(self.root):
            if has(node, pyatspi.STATE_FOCUSED) and has(node, pyatspi.STATE_SHOWING):
                inner = node
        return inner

    def keys(self, *keys, window_name="Rallyline Demo"):
        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{window_name}$"],
                                capture_output=True, text=True).stdout.split()
        subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
        subprocess.run(["xdotool", "key", "--delay", "120", *keys], check=True)

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.launcher.terminate()


def unnamed_controls(app, within):
    """Controls a screen reader would read without a name; a combo box's own text field reads
    as part of it."""
    return [described(n) for n in app.nodes(within)
            if role_of(n) in ("push button", "radio button", "page tab", "text", "password text",
                                   "list item",
                                   "check box", "combo box", "spin button", "progress bar")
            and not n.name and not n.description
            and not (n.parent and role_of(n.parent) == "combo box")]


def main():
    app = App(sys.argv[1])
    if not check(app.root is not None, "the demo build shows up on the accessibility bus "
                                       f"(exit code {app.process.poll()})"):
        return
    # Without a tray to dock in, the app opens its window with the matches.
    check(wait_for(lambda: app.find("frame", "Rallyline Demo"), 20) is not None, "the window opens")
    wait_for(lambda: app.find("page tab", starts="Upcoming"), 20)

    # Every control has a role and a name.
    for role, name, starts in [
        ("push button", "Refresh", None),
        ("push button", "Settings", None),
        ("push button", "Quit", None),
        ("page tab list", "Matches", None),
        ("page tab", None, "Live"),
        ("page tab", None, "Upcoming "),
        ("page tab", "Past", None),
        ("radio button", "All", None),
        ("radio button", "Following", None),
        ("radio button", "ATP", None),
        ("radio button", "WTA", None),
        ("text", "Search players", None),
        ("list", None, "Live"),
        ("panel", None, "Matteo Brancolini versus Álvaro Quintanilla, live"),
        ("push button", "Live points", None),
        ("push button", "LP Open by IND, 1 live, expanded", None),
        ("list item", None, "Catalina Verdejo versus Lucía Ferrer Salvatierra, live, set"),
        ("list item", None, "Álvaro Quintanilla versus Magnus Holmgaard"),
    ]:
        check(app.find(role, name, starts) is not None, f"a {role} named {name or starts + '…'}")
    live = app.find("page tab", starts="Live")
    check(live is not None and has(live, pyatspi.STATE_SELECTED), "the Live tab reads as selected")
    everything = app.find("radio button", "All")
    check(everything is not None and has(everything, pyatspi.STATE_CHECKED), "All reads as checked")
    unnamed = unnamed_controls(app, None)
    check(not unnamed, f"no unnamed control in the popover ({unnamed})")

    # The keyboard alone, from the list that has the focus as the window opens. The demo's
    # exhibition starts 45 s in and adds a row at the top: which match a row is may change on a
    # slow machine, what kind of object holds the focus may not.
    def match_row(name):
        return " versus " in name

    def folded(name):
        return name.endswith(", collapsed")

    def named(text):
        return lambda name: name.startswith(text)

    steps = [
        (["Down"], "list item", match_row, "a match"),
        (["Left"], "list item", folded, "its folded tournament"),
        (["Right"], "list item", match_row, "a match"),
        (["shift+Tab"], "text", named("Search players"), "Search players"),
        (["shift+Tab"], "radio button", named("All"), "All"),
        (["Right"], "radio button", named("Following"), "Following"),
        (["Left"], "radio button", named("All"), "All"),
        (["shift+Tab"], "page tab", named("Live"), "Live"),
        (["Right"], "page tab", named("Upcoming "), "Upcoming"),
        (["Left"], "page tab", named("Live"), "Live"),
        # Back in the list, on a row.
        (["Tab", "Tab", "Tab"], "list item", match_row, "a match"),
    ]
    for keys, role, wanted, what in steps:
        app.keys(*keys)
        now = wait_for(lambda: (lambda f: f if f is not None and role_of(f) == role
                                and wanted(f.name) else None)(app.focused()), 5)
        if not check(now is not None, f"{' '.join(keys)} brings the focus to the {role} {what} "
                                      f"(it is on {described(app.focused())})"):
            break
    chosen = app.find("page tab", starts="Live")
    check(chosen is not None and has(chosen, pyatspi.STATE_SELECTED), "the arrows choose the tab")

    # The row's menu from the keyboard, and Escape: first the menu, then the window.
    for keys in (["shift+F10"], ["Menu"]):
        app.keys(*keys)
        item = wait_for(lambda: app.find("menu item", starts="Follow "), 5)
        check(item is not None, f"{keys[0]} opens the row's menu")
        app.keys("Escape")
        check(wait_for(lambda: app.find("menu item", starts="Follow ") is None, 5),
              "Escape closes the menu")
        check(wait_for(lambda: (lambda f: f is not None and role_of(f) == "list item"
                                and match_row(f.name))(app.focused()), 5),
              f"the focus is back on the row (it is on {described(app.focused())})")
    # A new score in the focused row reaches the screen reader as the row's new name.
    row = app.focused()
    renamed = []

    def on_name(event):
        if event.source == row:
            renamed.append(event.source.name)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_name, "object:property-change:accessible-name")
    GLib.timeout_add(15000, pyatspi.Registry.stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_name, "object:property-change:accessible-name")
    check(bool(renamed) and match_row(renamed[0]),
          f"the focused row's score change is announced ({renamed})")

    # With no menu open, Escape closes the popover; --toggle brings it back.
    app.keys("Escape")
    check(wait_for(lambda: app.find("frame", "Rallyline Demo") is None, 5), "Escape closes the popover")
    subprocess.run([app.executable, "--toggle"], env=app.environment, check=True, timeout=20)
    check(wait_for(lambda: app.find("push button", "Settings"), 10) is not None,
          "--toggle opens the popover again")

    # Settings, opened from the keyboard: every control named, switches toggled with Space.
    app.find("push button", "Settings").queryComponent().grabFocus()
    app.keys("space")
    settings = wait_for(lambda: app.find("frame", "Rallyline Demo Settings"), 10)
    if check(settings is not None, "Space on Settings opens the settings window"):
        # Qt blanks a password field's name on the bus; its placeholder describes it.
        check(any("relay token" in (n.name + n.description).lower()
                  for n in app.nodes(settings, showing=False) if role_of(n) == "password text"),
              "settings: the token field reads as the relay token")
        for role, name in [
            ("combo box", "Update points every"), ("combo box", "Density"),
            ("combo box", "List height"), ("combo box", "Score"),
            ("check box", "Match starts"), ("check box", "Quiet hours"),
            ("check box", "Launch at login"), ("text", "Relay URL"),
            ("progress bar", "77 of 100 calls left today"), ("push button", "Remove key"),
        ]:
            check(app.find(role, name, within=settings, showing=False) is not None,
                  f"settings: a {role} named {name}")
        check(not unnamed_controls(app, settings),
              f"no unnamed control in settings ({unnamed_controls(app, settings)})")
        starts = app.find("check box", "Match starts", within=settings)
        starts.queryComponent().grabFocus()
        app.keys("space", window_name="Rallyline Demo Settings")
        check(wait_for(lambda: not has(starts, pyatspi.STATE_CHECKED), 5), "Space switches an alert off")
        app.keys("space", window_name="Rallyline Demo Settings")
        check(wait_for(lambda: has(starts, pyatspi.STATE_CHECKED), 5), "and on again")
        app.keys("Tab", window_name="Rallyline Demo Settings")
        check(wait_for(lambda: (lambda f: f is not None and f.name == "Set won")(app.focused()), 5),
              f"Tab reaches the next switch (the focus is on {described(app.focused())})")
        quiet = app.find("check box", "Quiet hours", within=settings)
        quiet.queryComponent().grabFocus()
        app.keys("space", window_name="Rallyline Demo Settings")
        check(wait_for(lambda: app.find("spin button", "From, hour", within=settings), 5) is not None
              and app.find("spin button", "Until, minutes", within=settings) is not None,
              "quiet hours' times are named spin buttons")
    app.stop()


if __name__ == "__main__":
    try:
        main()
    except Exception as error:  # a failure to report, not a crash to hide
        failures.append(repr(error))
        print("FAIL!  : " + repr(error), flush=True)
    print(f"Totals: {len(failures)} failed", flush=True)
    sys.exit(1 if failures else 0)
