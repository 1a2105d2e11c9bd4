#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs Orca with what it speaks written to a file as it speaks it, one utterance a line.

  orca_speech_log.py SPEECH_LOG ORCA_ARGUMENTS...

Orca keeps its speech in a logger named "speech" (its regression tests read it); a file
handler on that logger writes every line at once, where Orca's debug file is block-buffered
and would be read only after Orca ended.
"""
import logging
import runpy
import sys

if len(sys.argv) < 2:
    sys.exit(__doc__)
handler = logging.FileHandler(sys.argv[1], encoding="utf-8")
handler.setFormatter(logging.Formatter("%(message)s"))
logging.getLogger("speech").addHandler(handler)
sys.argv = ["orca"] + sys.argv[2:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
