#!/usr/bin/python3
"""What a screen reader finds in the running game, through AT-SPI.

    screen_reader.py controls            every control of the shown windows
    screen_reader.py focused             the control that has the focus
    screen_reader.py window NAME         whether a window so named is shown
    screen_reader.py states NAME         the states of what is so named (a
                                         regular expression for the whole name)

Each control is printed as "role|name|states|actions"; a query that finds
nothing prints nothing and ends with status 1. The game is found by its
application name.
"""
import re
import sys

import pyatspi

APP_NAME = "Velmora Stakko"
# What a player can press, pick or type into.
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LINK,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX,
}
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW}
SHOWN_STATES = ("focused", "checked", "checkable", "pressed", "enabled", "focusable")


def game():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME:
            return app
    return None


def states(node):
    held = node.getState()
    return [name for name in SHOWN_STATES
            if held.contains(getattr(pyatspi, "STATE_" + name.upper()))]


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def line(node):
    return "|".join([node.getRoleName(), node.name or "", ",".join(states(node)),
                     ",".join(actions(node))])


def shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node):
    """Every shown node under node, node included."""
    if node is None or not shown(node):
        return
    yield node
    for index in range(node.childCount):
        yield from walk(node.getChildAtIndex(index))


def shown_nodes():
    app = game()
    if app is None:
        return
    for index in range(app.childCount):
        yield from walk(app.getChildAtIndex(index))


def main(args):
    found = []
    if args[0] == "controls":
        found = [node for node in shown_nodes() if node.getRole() in CONTROL_ROLES]
    elif args[0] == "focused":
        found = [node for node in shown_nodes()
                 if node.getState().contains(pyatspi.STATE_FOCUSED)
                 and node.getRole() not in WINDOW_ROLES]
    elif args[0] == "window":
        found = [node for node in shown_nodes()
                 if node.getRole() in WINDOW_ROLES and node.name == args[1]]
    elif args[0] == "states":
        found = [node for node in shown_nodes() if re.fullmatch(args[1], node.name or "")]
    else:
        sys.exit(__doc__)
    for node in found:
        print(line(node))
    return 0 if found else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
