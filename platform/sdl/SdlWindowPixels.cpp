/*
 * Gives a window its pixels from an X shared memory image where one can be made, and from SDL's
 * window surface otherwise. Surface makes the image, or makes it anew after a change of size, and
 * waits until the server has read the last send. The caller then draws and hands the changed parts
 * to Send, which queues the requests and returns. The number of the last request and the unread
 * flag carry the state from Send to the next Surface.
 */
#include "platform/sdl/SdlWindowPixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

// Owns the segment, the image, the graphics context and the surface over the same memory; the
// display and the window belong to SDL. MakeShared fills it step by step, so the destructor copes
// with a half-made one.
struct WindowPixels::SharedImage {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  SDL_Surface* surface = nullptr;
  // The request that sent the last parts, and whether the server may not have read them yet.
  unsigned long last_send = 0;
  bool unread = false;

  SharedImage() = default;
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;
  ~SharedImage();
  void WaitUntilRead();
};

namespace {
// Global because Xlib hands an error handler no data of the caller's.
bool attach_refused = false;

int NoteAttachError(Display*, XErrorEvent*) {
  attach_refused = true;
  return 0;
}

// The server attaches the segment, or says it cannot (a server on another machine, or one kept
// from the program's memory).
bool Attach(Display* display, XShmSegmentInfo& segment) {
  attach_refused = false;
  XErrorHandler previous = XSetErrorHandler(&NoteAttachError);
  const bool asked = XShmAttach(display, &segment) != 0;
  // XShmAttach only queues the request. The round trip brings a refusal in while NoteAttachError
  // is still the handler; later it would reach the previous one.
  XSync(display, False);
  XSetErrorHandler(previous);
  return asked && !attach_refused;
}

// XRGB8888, 24 bits of colour in 4 bytes, passes; RGB24, with 3 bytes a pixel, does not.
bool IsThirtyTwoBitColour(Uint32 format) {
  return SDL_BITSPERPIXEL(format) >= 24 && SDL_BYTESPERPIXEL(format) == 4 &&
         SDL_PIXELTYPE(format) == SDL_PIXELTYPE_PACKED32;
}
}  // namespace

WindowPixels::SharedImage::~SharedImage() {
  if (surface) SDL_FreeSurface(surface);
  if (image) {
    // Null when no memory was attached or MakeShared has already let it go; then there is nothing
    // to detach.
    if (segment.shmaddr) {
      WaitUntilRead();
      XShmDetach(display, &segment);
      XSync(display, False);
      shmdt(segment.shmaddr);
    }
    image->data = nullptr;  // the segment, detached above
    XDestroyImage(image);
  }
  if (gc) XFreeGC(display, gc);
}

// With last_send 120 and 119 the last request known to be done, this costs a round trip; at 120 it
// costs nothing.
void WindowPixels::SharedImage::WaitUntilRead() {
  // Each event and answer the server sends names the last request it has carried out; the
  // completion event of the last send is one.
  if (unread && LastKnownRequestProcessed(display) < last_send) XSync(display, False);
  unread = false;
}

std::unique_ptr<WindowPixels::SharedImage> WindowPixels::MakeShared(SDL_Window* window, int width,
                                                                    int height) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  const Uint32 format = SDL_GetWindowPixelFormat(window);
  if (!IsThirtyTwoBitColour(format) || width <= 0 || height <= 0) return nullptr;
  auto shared = std::make_unique<SharedImage>();
  shared->display = info.info.x11.display;
  shared->window = info.info.x11.window;
  Display* display = shared->display;
  XWindowAttributes attributes;
  if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, shared->window, &attributes)) {
    return nullptr;
  }
  shared->image = XShmCreateImage(display, attributes.visual, attributes.depth, ZPixmap, nullptr,
                                  &shared->segment, width, height);
  if (!shared->image) return nullptr;
  XImage& image = *shared->image;
  // The surface made below lays 32-bit pixels over the same bytes.
  if (image.bits_per_pixel != 32) return nullptr;
  const auto bytes = static_cast<std::size_t>(image.bytes_per_line) * height;
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* memory = shmat(id, nullptr, 0);
  // shmat reports failure as -1, not null. The segment would outlive the program if its id were
  // not removed here.
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return nullptr;
  }
  shared->segment.shmid = id;
  shared->segment.shmaddr = image.data = static_cast<char*>(memory);
  shared->segment.readOnly = False;
  const bool attached = Attach(display, shared->segment);
  // Gone once both sides have let go of it, or at once if the server never took it.
  shmctl(id, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(memory);
    // Keeps the destructor from detaching a second time.
    shared->segment.shmaddr = nullptr;
    return nullptr;
  }
  shared->gc = XCreateGC(display, shared->window, 0, nullptr);
  // The surface borrows the segment and takes the image's line length, so that both find each row
  // at the same place.
  shared->surface =
      SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32, image.bytes_per_line, format);
  if (!shared->gc || !shared->surface) return nullptr;
  return shared;
}

WindowPixels::WindowPixels(SDL_Window* window) : window_(window) {}

WindowPixels::~WindowPixels() = default;

// A change of size frees the old surface with its pixels, so callers fetch the pointer anew for
// each drawing.
SDL_Surface* WindowPixels::Surface() {
  if (!shared_refused_) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (!shared_ || shared_->surface->w != width || shared_->surface->h != height) {
      shared_.reset();
      shared_ = MakeShared(window_, width, height);
      shared_refused_ = !shared_;
    }
    if (shared_) {
      shared_->WaitUntilRead();
      return shared_->surface;
    }
  }
  return SDL_GetWindowSurface(window_);
}

void WindowPixels::Send(const SDL_Rect* parts, int count) {
  if (!shared_) {
    if (count > 0) {
      SDL_UpdateWindowSurfaceRects(window_, parts, count);
    } else {
      SDL_UpdateWindowSurface(window_);
    }
    return;
  }
  const SDL_Rect whole{0, 0, shared_->surface->w, shared_->surface->h};
  if (count == 0) {
    parts = &whole;
    count = 1;
  }
  SharedImage& shared = *shared_;
  bool sent = false;
  for (int i = 0; i < count; ++i) {
    SDL_Rect part;
    // Cuts the part to the surface: on one 800 wide, x 790 with w 20 becomes w 10. A part wholly
    // outside is skipped.
    if (!SDL_IntersectRect(&parts[i], &whole, &part)) continue;
    XShmPutImage(shared.display, shared.window, shared.gc, shared.image, part.x, part.y, part.x,
                 part.y, static_cast<unsigned>(part.w), static_cast<unsigned>(part.h), True);
    // The request just queued has the number before the next one. Keeping the last is enough, as
    // the server works through them in order.
    shared.last_send = NextRequest(shared.display) - 1;
    sent = true;
  }
  if (!sent) return;
  shared.unread = true;
  // Otherwise the requests could lie in Xlib's buffer until something else empties it.
  XFlush(shared.display);
}
