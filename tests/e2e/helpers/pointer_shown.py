#!/usr/bin/env python3
"""Prints "shown" when the pointer's cursor on $DISPLAY has an opaque pixel, "hidden" when it is
wholly transparent (a program hid it), read through the XFixes extension."""
import ctypes
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


x11 = ctypes.CDLL("libX11.so.6")
xfixes = ctypes.CDLL("libXfixes.so.3")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("pointer_shown: no display")
image = xfixes.XFixesGetCursorImage(display)
if not image:
    sys.exit("pointer_shown: no cursor image")
cursor = image.contents
opaque = any(cursor.pixels[i] >> 24 for i in range(cursor.width * cursor.height))
x11.XCloseDisplay(display)
print("shown" if opaque else "hidden")
