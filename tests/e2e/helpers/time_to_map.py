#!/usr/bin/env python3
"""Prints the seconds from starting a program to its first top-level window being mapped.

usage: time_to_map.py DIR PROGRAM [ARG]...   (on the X server of DISPLAY, with no window
manager: the program's own map request is then the mapping itself)

The X server is watched through libX11 for the root window's children being mapped; the clock
starts right before the program is started in DIR and stops at the first such event. The
program is ended afterwards.
"""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("time_to_map.py: no display")
    x11.XSelectInput(display, x11.XDefaultRootWindow(display), SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    start = time.monotonic()
    program = subprocess.Popen(sys.argv[2:], cwd=sys.argv[1], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    event = XEvent()
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        if event.type == MAP_NOTIFY:
            break
    print("%.4f" % (time.monotonic() - start))
    program.terminate()
    program.wait()


if __name__ == "__main__":
    main()
