// The SDL window of one form.
//
// The window's client area is the menu bar strip (when the form has a menu) over the form's own
// client area. The layer keeps everything the window shows, so that it can draw the window anew
// at any time without the program's help:
//   - the canvas, a surface of the form's client size holding what TextOut wrote on the form's
//     background colour;
//   - the controls the layer draws itself (labels, buttons, images, panels, rich edits), drawn
//     anew from the form's controls whenever the window is composed;
//   - the last frame presented by each control, with its colours and the control's rectangle;
//   - the menu bar, drawn from the form's menu.
// A picture is composed in that order, the frames stretched into their rectangles, and goes to
// the screen at once (SdlPresent.cpp tells how).
//
// At a window scale above 1 the window is that many times its designed size and every pixel of
// the picture is shown as a square of scale × scale, so the game screen is the same picture as
// at scale 1 in larger pixels. Sizes, rectangles and mouse positions inside the window stay
// designed pixels; only the window on the screen is larger. Drawing into the framebuffer, the
// canvas and the menu bar are also kept at the scale with their text drawn sharp at that size.
//
// Fullscreen, the window fills its screen and the whole picture (menu bar and client area) is
// drawn at the largest whole factor that fits, centred on black; the window keeps its scale and
// place for when it is a window again (SdlFullscreen.cpp).
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/present/FrameExpand.h"
#include "platform/present/FrameStretch.h"
#include "platform/present/KeptFrame.h"
#include "platform/present/WindowScale.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlControls.h"
#include "platform/sdl/SdlEventTarget.h"
#include "platform/sdl/SdlMenuBar.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/TextJournal.h"

class FormWindow final : public EventTarget {
 public:
  FormWindow(TForm& form, TextRenderer& text, int scale, FramePath frame_path);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  SDL_Window* Window() const override { return window_.get(); }

  // ---- life and state (SdlFormWindow.cpp)
  void Show(bool visible);
  // Takes over caption, sizes, menu and window state from the form; draws anew when idle.
  void Invalidate();
  bool IsIconic() const;
  bool HasFocus() const;
  // A screen point in the form's client coordinates (below the menu bar), in designed pixels.
  TPoint ScreenToClient(TPoint screen) const;
  // Shows the window at another factor, keeping its designed size and its centre, wholly in
  // the work area.
  void SetScale(int scale);
  // The window as the screen has to hold it: its frame as the window manager tells it, else
  // the best guess of it.
  WindowSize SizeOnScreen();
  bool FrameKnown() const { return frame_known_; }
  TPoint DesignedPoint(TPoint window_point, int scale) const override;
  // ---- fullscreen (SdlFullscreen.cpp); set before the first showing, it applies from it
  void SetFullscreen(bool on);
  void HandleInput(const SDL_Event& event) override;
  void HandleWindowEvent(const SDL_WindowEvent& event) override;
  void Idle() override;

  // ---- placement (SdlPlacement.cpp), in screen coordinates of the outer frame
  WindowPlacement GetPlacement();
  void SetPlacement(const WindowPlacement& placement);

  // ---- drawing (SdlPresent.cpp)
  void TextOut(int x, int y, const std::string& utf8, const TFont& font, TColor brush);
  // Draws the frame into the window's framebuffer; what changed goes to the screen with
  // SendPresented, which the program's next wait calls: the game composes its next frame in
  // between, while the frame just read is still in the processor's cache, rather than after
  // waiting on the display server.
  void PresentFrame(const TControl& control, const FrameView& frame);
  void SendPresented();

  // The desktop area of the window's screen (the primary screen for no window).
  static TRect WorkArea(SDL_Window* window);

 private:
  // The window manager's frame around the client area.
  struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
    friend bool operator==(const Borders&, const Borders&) = default;
  };
  // The last frame a control presented.
  struct FramePane {
    FramePane(const TControl* c, PixelLayout layout) : control(c), palette(layout) {}
    const TControl* control;  // identifies the pane; never dereferenced
    TRect rect;               // the control's rectangle in the form's client area
    FramePalette palette;
    KeptFrame kept;
    // While the frame just kept is presented, the frame itself, the faster one to read.
    const std::uint8_t* presented = nullptr;
    int presented_stride = 0;
    // The rows changed since the frame was last put on the screen: top up to before bottom.
    int changed_top = 0, changed_bottom = 0;
    void Changed(int top, int bottom) {
      if (changed_top >= changed_bottom) {
        changed_top = top;
        changed_bottom = bottom;
      } else {
        changed_top = std::min(changed_top, top);
        changed_bottom = std::max(changed_bottom, bottom);
      }
    }
    FrameStretch stretch;
    SurfaceHandle staging;  // for a rectangle the framebuffer cannot take directly
    TextureHandle texture;  // drawing through the renderer: the frame expanded
    int texture_width = 0, texture_height = 0;
  };

  int MenuHeight() const { return form_.Menu ? MenuBar::kHeight : 0; }
  SDL_Rect ClientRect() const;  // the window's client area in screen coordinates
  // A client rectangle on the screen and in designed pixels, at the same place.
  SDL_Rect DesignedOf(const SDL_Rect& physical) const;
  SDL_Rect PhysicalOf(const SDL_Rect& designed) const;
  // The window state between form and window: set by the program, or by the window manager.
  void ApplyWindowState(TWindowState state);
  void ReportWindowState(TWindowState state);
  // Tells the window manager the frame the form asks for; a maximized window stays allowed to
  // be maximized until it is normal again.
  void UpdateFrameHints(TWindowState state);
  // Alt+letter, and while an item is highlighted every key; true when the menu bar took it.
  bool MenuKey(const SDL_Keysym& key);
  void PressMenuItem(int x, int y);
  void ReleaseMenuItem(int x, int y);

  // SdlPlacement.cpp
  Borders FrameBorders();
  static TRect OuterOf(const SDL_Rect& client, const Borders& borders);
  static SDL_Rect ClientOf(const TRect& outer, const Borders& borders);
  TRect ReachableOuter(TRect outer) const;
  SDL_Rect NoSmallerThanDesigned(SDL_Rect client, const Borders& borders) const;
  TRect FirstOuterRect(const Borders& borders) const;
  void ShowFirstTime();
  void FinishFirstPlacement();
  void ApplyFirstWindowState();
  void PlaceClient(const SDL_Rect& client, const Borders& borders);
  void NoteNormalRect();
  void NoteNormalClient(const SDL_Rect& now);
  static int SDLCALL WatchWindowEvents(void* self, SDL_Event* event);

  // SdlFullscreen.cpp
  void EnterFullscreen();
  void LeaveFullscreen();
  // Sets the drawing scale and the picture's corner for a framebuffer of that size: fullscreen
  // the largest factor that fits, centred; else the window's scale at the corner.
  void LayOut(int screen_width, int screen_height);
  // Fullscreen, the pointer hides once it has stood still for a while and shows when moved.
  void HidePointerWhenStill();

  // SdlPresent.cpp
  SurfaceHandle MakeSurface(int width, int height) const;
  void ResizeCanvas(int width, int height);
  // Puts a kept text on the canvas, the part inside `within` (all of it without), only the
  // rows that differ; false when that changed nothing, else the part it covers is added to what
  // was written since it was shown.
  bool PutText(int x, int y, SDL_Surface* text, const SDL_Rect* within = nullptr);
  // Puts the same part of a text on the sharp canvas, at the window's scale.
  void PutSharpText(int x, int y, SDL_Surface* sharp, const SDL_Rect* within = nullptr);
  void MakeWrites(const TextJournal::Writes& writes);
  // Composes the whole picture and presents it.
  void Compose();
  // Presents the canvas written since and the frame just presented (or nothing more), composing
  // the whole picture only where something lies over them.
  void Update(FramePane* presented);
  // Whether the part of the canvas written since it was shown differs from what was shown;
  // what differs is taken as shown.
  bool CanvasChanged();
  SDL_Rect PaneTarget(const FramePane& pane) const;  // in the window's client area
  // Text drawn at the window scale rather than enlarged: above scale 1, into the framebuffer.
  bool SharpText() const { return scale_ > 1 && !renderer_; }
  // Makes sharp_canvas_ anew for the canvas and the scale, keeping what it showed.
  void RebuildSharpCanvas();
  // The menu bar's surface width for a designed width.
  int MenuSurfaceWidth(int width) const { return SharpText() ? width * scale_ : width; }
  // A rectangle of designed pixels at the scale, and as it lies on the window's framebuffer.
  SDL_Rect Scaled(const SDL_Rect& designed) const;
  SDL_Rect OnScreen(const SDL_Rect& designed) const;
  // Copies a part of a surface of designed pixels to the framebuffer, its corner at the
  // designed point (x, y), each pixel a square of the scale.
  void PutScaled(SDL_Surface* from, const SDL_Rect& part, SDL_Surface* screen, int x, int y) const;
  // Draws the pane's changed rows into the framebuffer; returns the rectangle they cover.
  SDL_Rect PutPane(SDL_Surface* screen, FramePane& pane);
  void DrawControls();
  void DrawMenuBar(int width);

  // SdlPresentRenderer.cpp
  void ResizeCanvasTexture(int width, int height);
  void ResizeControlsTexture(int width, int height);
  void ResizeMenuTexture(int width);
  void UploadMenu();
  void UploadPane(FramePane& pane);
  void ComposeWithRenderer();

  TForm& form_;
  TextRenderer& text_;
  int scale_ = 1;           // the factor the picture is drawn at
  int window_scale_ = 1;    // the window's own, also while fullscreen
  SDL_Point origin_{0, 0};  // the picture's corner on the framebuffer
  bool fullscreen_wanted_ = false;
  bool fullscreen_ = false;
  // The pointer's last move (noted as SDL queues it) and whether it is hidden for standing still.
  Uint32 pointer_moved_at_ = 0;
  bool pointer_moved_ = false;
  bool pointer_hidden_ = false;
  Uint32 pointer_wake_due_ = 0;  // when the loop is woken to hide it; 0 for not at all
  TextCache text_cache_;
  // The kept texts written on the canvas: a frame writing those of the frame before leaves
  // them out. Whatever reads the canvas or changes it otherwise settles it first.
  TextJournal text_journal_;
  WindowHandle window_;
  RendererHandle renderer_;                           // only when drawing through SDL's renderer
  Uint32 texture_format_ = SDL_PIXELFORMAT_ARGB8888;  // of the canvas, menu bar and frames
  PixelLayout layout_;
  int composed_width_ = 0;  // the framebuffer's size at the last whole composition
  int composed_height_ = 0;
  // The framebuffer's parts drawn and not sent to the screen yet.
  static constexpr int kUnsentParts = 4;
  SDL_Rect unsent_[kUnsentParts]{};
  int unsent_count_ = 0;

  TextureHandle picture_;  // the picture at the designed size, when the scale is above 1
  SurfaceHandle canvas_;
  SurfaceHandle sharp_canvas_;  // the canvas at the scale, when SharpText()
  int sharp_scale_ = 0;         // the scale sharp_canvas_ was made at
  TextureHandle canvas_texture_;
  SDL_Rect canvas_dirty_{};  // the part of the canvas written since it was last shown
  // The canvas as the screen shows it: text written over and back within a frame (the clock's
  // blanks, then its digits) is no change to send.
  SurfaceHandle shown_canvas_;
  ControlLayer controls_;
  SurfaceHandle controls_surface_;
  TextureHandle controls_texture_;
  std::vector<FramePane> panes_;
  MenuBar menu_bar_;
  // The bar is laid out from its captions when first drawn or clicked, not before: the fonts
  // are looked up then, after the window is shown.
  bool menu_laid_out_ = false;
  MenuBar& LaidOutMenuBar();
  SurfaceHandle menu_surface_;
  TextureHandle menu_texture_;
  bool menu_dirty_ = true;
  // What the menu bar was last laid out from: each item's caption and whether it is enabled,
  // and the highlighted item; none of it while the form has no menu.
  struct MenuLook {
    std::vector<std::pair<std::string, bool>> items;
    int highlighted = -1;
    bool operator==(const MenuLook&) const = default;
  };
  static MenuLook LookOf(const TMainMenu* menu);
  // Whether LookOf(menu) would equal `look`.
  static bool LooksAs(const TMainMenu* menu, const MenuLook& look);
  std::optional<MenuLook> menu_look_;
  int pressed_item_ = -1;
  bool needs_paint_ = false;

  std::string caption_shown_;
  int client_width_ = 0;  // the form's client size the window was last given
  int client_height_ = 0;
  int menu_height_ = 0;

  bool shown_once_ = false;
  bool maximize_allowed_ = false;                       // by the frame hints last set
  TWindowState window_state_ = TWindowState::wsNormal;  // last applied or reported
  // The window manager tells the frame some time after the first showing; until then the first
  // placement was made with a guess of it. A maximized or minimized state waits for the frame
  // too, as the window manager keeps the normal rectangle it finds when the state is applied.
  bool first_placement_pending_ = false;
  bool first_state_pending_ = false;
  Uint32 first_state_deadline_ = 0;  // when the state goes on without a frame (none may come)
  SDL_TimerID first_state_timer_ = 0;
  Borders first_placement_borders_;
  bool frame_known_ = false;           // the window manager has told this window's frame
  std::optional<TRect> stored_outer_;  // a placement set before the first show
  TPoint min_position_{-1, -1};        // the placement's, kept as set
  TPoint max_position_{-1, -1};
  // The state as the window's events were queued, ahead of the loop that handles them.
  TWindowState queued_state_ = TWindowState::wsNormal;
  SDL_Rect normal_client_{};  // the client area while last neither maximized nor minimized
  SDL_Rect previous_normal_client_{};
  Borders borders_;
  Borders normal_borders_;  // the frame while last normal: a maximized one may differ
};
