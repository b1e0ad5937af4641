#!/usr/bin/env python3
"""Usage: wait_pixels.py X Y WIDTH HEIGHT COUNT SECONDS CONDITION

Waits until at least COUNT pixels of the screen rectangle on $DISPLAY meet CONDITION, a Python
expression in r, g and b (each 0 to 1), such as "g > r + 0.3 and g > b + 0.3". Exits 0 once they
do, 1 when SECONDS have passed without. The rectangle is read straight from the X server every
few milliseconds, so that a picture shown for a fraction of a second (the start's "GO!") is seen
however busy the machine is; a whole screenshot and its analysis take longer than that there.
"watching" on stdout says that the first reading was made: started before what brings the
picture, and waited for, the watcher cannot miss it while it starts up."""
import ctypes
import sys
import time


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
                ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(-1 & 0xFFFFFFFFFFFFFFFF)


def shift_of(mask):
    return (mask & -mask).bit_length() - 1


def main():
    if len(sys.argv) != 8:
        sys.exit(__doc__)
    x, y, width, height, count = (int(v) for v in sys.argv[1:6])
    seconds = float(sys.argv[6])
    meets = eval(compile("lambda r, g, b: " + sys.argv[7], "condition", "eval"))
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("wait_pixels: no display")
    root = x11.XDefaultRootWindow(display)
    # The colours of the 32-bit pixels a 24-bit server gives, each looked at once.
    verdicts = {}
    deadline = time.monotonic() + seconds
    watching = False
    while True:
        image = x11.XGetImage(display, root, x, y, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            sys.exit("wait_pixels: the rectangle cannot be read")
        picture = image.contents
        if picture.bits_per_pixel != 32 or picture.byte_order != 0:  # LSBFirst
            sys.exit("wait_pixels: only 32-bit pixels, low byte first, are read here")
        masks = [(picture.red_mask, shift_of(picture.red_mask)),
                 (picture.green_mask, shift_of(picture.green_mask)),
                 (picture.blue_mask, shift_of(picture.blue_mask))]
        data = ctypes.string_at(picture.data, picture.bytes_per_line * picture.height)
        stride = picture.bytes_per_line
        x11.XDestroyImage(image)
        found = 0
        for row in range(height):
            line = memoryview(data)[row * stride:row * stride + width * 4].cast("I")
            for pixel in line:
                verdict = verdicts.get(pixel)
                if verdict is None:
                    r, g, b = (((pixel & mask) >> shift) / ((mask >> shift) or 1)
                               for mask, shift in masks)
                    verdict = verdicts[pixel] = bool(meets(r, g, b))
                found += verdict
        if not watching:
            watching = True
            print("watching", flush=True)
        if found >= count:
            return 0
        if time.monotonic() > deadline:
            print(f"wait_pixels: {found} of {count} pixels at the last look", file=sys.stderr)
            return 1
        time.sleep(0.005)


sys.exit(main())
