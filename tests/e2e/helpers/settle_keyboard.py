#!/usr/bin/env python3
"""Gets the keyboard ready for keys the window manager must take (Alt+F4), on $DISPLAY.

The first key a test fakes through XTEST after the window manager started changes the keyboard
map, and the window manager then lets go of its key grabs and takes them again. A key pressed
meanwhile, Alt+F4 say, goes to the active window instead. So this fakes one lone Shift now, waits
until the window manager has answered a request sent after the map changed (it handles its events
in turn: a frame-extents request on a window of this helper's own), and then until Alt+F4 is
grabbed on the root window: the server refuses a grab of it with BadAccess while another client
holds it. Fails after 10 s without."""
import ctypes
import select
import sys
import time

BAD_ACCESS = 10
MOD1_MASK = 1 << 3
GRAB_MODE_ASYNC = 1
PROPERTY_NOTIFY = 28
CLIENT_MESSAGE = 33
PROPERTY_CHANGE_MASK = 1 << 22
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
SUBSTRUCTURE_REDIRECT_MASK = 1 << 20


class XErrorEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("display", ctypes.c_void_p),
                ("resourceid", ctypes.c_ulong), ("serial", ctypes.c_ulong),
                ("error_code", ctypes.c_ubyte), ("request_code", ctypes.c_ubyte),
                ("minor_code", ctypes.c_ubyte)]


class XPropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("atom", ctypes.c_ulong), ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xproperty", XPropertyEvent),
                ("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                    ctypes.c_ulong]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(XEvent)]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong,
                         ctypes.c_int, ctypes.c_int, ctypes.c_int]
x11.XUngrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

refused = []
HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.POINTER(XErrorEvent))


@HANDLER
def on_error(_display, error):
    refused.append(error.contents.error_code)
    return 0


def answered(display, window, atom, deadline):
    """Waits for the property to be set on the window; False at the deadline."""
    event = XEvent()
    while time.monotonic() < deadline:
        while x11.XPending(display):
            x11.XNextEvent(display, ctypes.byref(event))
            if (event.type == PROPERTY_NOTIFY and event.xproperty.window == window and
                    event.xproperty.atom == atom):
                return True
        select.select([x11.XConnectionNumber(display)], [], [], 0.05)
    return False


def close_key_taken(display, root, f4):
    refused.clear()
    x11.XGrabKey(display, f4, MOD1_MASK, root, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC)
    x11.XSync(display, 0)
    if BAD_ACCESS in refused:
        return True
    x11.XUngrabKey(display, f4, MOD1_MASK, root)
    x11.XSync(display, 0)
    return False


def main():
    x11.XSetErrorHandler(on_error)
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("settle_keyboard: no display")
    deadline = time.monotonic() + 10
    root = x11.XDefaultRootWindow(display)
    window = x11.XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0)
    x11.XSelectInput(display, window, PROPERTY_CHANGE_MASK)
    shift = x11.XKeysymToKeycode(display, x11.XStringToKeysym(b"Shift_L"))
    xtst.XTestFakeKeyEvent(display, shift, 1, 0)
    xtst.XTestFakeKeyEvent(display, shift, 0, 0)
    x11.XSync(display, 0)
    extents = x11.XInternAtom(display, b"_NET_FRAME_EXTENTS", 0)
    request = XEvent()
    request.xclient.type = CLIENT_MESSAGE
    request.xclient.window = window
    request.xclient.message_type = x11.XInternAtom(display, b"_NET_REQUEST_FRAME_EXTENTS", 0)
    request.xclient.format = 32
    x11.XSendEvent(display, root, 0, SUBSTRUCTURE_NOTIFY_MASK | SUBSTRUCTURE_REDIRECT_MASK,
                   ctypes.byref(request))
    x11.XSync(display, 0)
    if not answered(display, window, extents, deadline):
        sys.exit("settle_keyboard: the window manager did not answer a frame-extents request")
    f4 = x11.XKeysymToKeycode(display, x11.XStringToKeysym(b"F4"))
    while not close_key_taken(display, root, f4):
        if time.monotonic() > deadline:
            sys.exit("settle_keyboard: nobody holds Alt+F4")
        time.sleep(0.05)
    x11.XCloseDisplay(display)


if __name__ == "__main__":
    main()
