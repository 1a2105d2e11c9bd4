#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A client on the AT-SPI bus that listens as a screen reader does, for the benchmarks.

Registers for the events a screen reader follows, reads each event's source as Orca would
(role, name, and the text of text objects), prints "ready" once registered and, when ended
by SIGTERM, the number of events it got.
"""
import signal
import sys

import pyatspi

EVENTS = [
    "object:text-changed", "object:text-caret-moved", "object:state-changed",
    "object:property-change", "object:children-changed", "focus:", "window:activate",
    "window:deactivate",
]
count = 0


def on_event(event):
    global count
    count += 1
    try:
        source = event.source
        source.getRoleName()
        source.name
        if event.type.startswith("object:text-changed"):
            source.queryText().getText(0, -1)
    except Exception:
        pass


def on_term(*_):
    print("events=%d" % count, flush=True)
    pyatspi.Registry.stop()
    sys.exit(0)


signal.signal(signal.SIGTERM, on_term)
pyatspi.Registry.registerEventListener(on_event, *EVENTS)
print("ready", flush=True)
pyatspi.Registry.start()
