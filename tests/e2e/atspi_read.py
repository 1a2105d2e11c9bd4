#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads what assistive technology sees of Jovik over the AT-SPI bus, for the e2e tests.

  atspi_read.py tree      prints one line per object of the program: depth, role, name, text
  atspi_read.py focused   prints the focused object of the program: role, name, states, text
  atspi_read.py events    prints text insertions and the focused object's text as they come,
                          one line each, after a line "ready"; runs until killed

Lines are tab-separated; texts are printed whole.
"""
import sys

import pyatspi

APP = "Jovik"


def app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        child = desktop.getChildAtIndex(i)
        if child is not None and child.name == APP:
            return child
    return None


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return ""
    return text.getText(0, -1)


def walk(obj, depth=0):
    yield depth, obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def states_of(obj):
    return ",".join(pyatspi.stateToString(s) for s in obj.getState().getStates())


def print_tree():
    root = app()
    if root is None:
        sys.exit("no application named %s on the bus" % APP)
    for depth, obj in walk(root):
        print("%d\t%s\t%s\t%s" % (depth, obj.getRoleName(), obj.name, text_of(obj)))


def print_focused():
    root = app()
    if root is None:
        sys.exit("no application named %s on the bus" % APP)
    for _, obj in walk(root):
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            print("%s\t%s\t%s\t%s" % (obj.getRoleName(), obj.name, states_of(obj), text_of(obj)))
            return
    sys.exit("no focused object in %s" % APP)


def listen():
    def on_event(event):
        try:
            source = event.source
            if source.getApplication().name != APP:
                return
            focused = source.getState().contains(pyatspi.STATE_FOCUSED)
            print("%s\t%s\t%s\t%s\t%s" % (event.type, event.any_data, source.getRoleName(),
                                          "focused" if focused else "unfocused",
                                          text_of(source)), flush=True)
        except Exception as error:  # an object gone meanwhile: say so, keep listening
            print("error\t%s" % error, flush=True)

    pyatspi.Registry.registerEventListener(on_event, "object:text-changed:insert")
    print("ready", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    commands = {"tree": print_tree, "focused": print_focused, "events": listen}
    if len(sys.argv) != 2 or sys.argv[1] not in commands:
        sys.exit(__doc__)
    commands[sys.argv[1]]()
