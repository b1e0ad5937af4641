// What a form's window shows: the canvas TextOut writes on, the frames controls present and the
// menu bar, composed into the window and presented.
//
// By default the window's own framebuffer (SDL's window surface) is the picture: a full
// composition blits the canvas, the controls, the frames and the menu bar into it; a presented
// frame is expanded and stretched straight into its rectangle in one pass, and only that
// rectangle and the part of the canvas written since go to the screen; the texts a frame writes
// as the frame before did are left out (TextJournal.h). On FramePath::Renderer
// the window is drawn through SDL's renderer instead (SdlPresentRenderer.cpp): every frame the
// whole picture through textures, and every text laid out and rendered anew; both give the same
// pixels. At a window scale above 1 every part is put on
// the framebuffer in squares of scale × scale pixels, the frames by the stretch itself; filling
// the screen, the picture's corner lies where LayOut put it, and black is around it.
#include <algorithm>
#include <cstring>

#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlFormWindow.h"

namespace {
SDL_Rect ToSdl(const TRect& r) {
  return SDL_Rect{r.Left, r.Top, r.Width(), r.Height()};
}
}  // namespace

SurfaceHandle FormWindow::MakeSurface(int width, int height) const {
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, texture_format_));
  // Opaque pixels, copied as they are.
  if (surface) SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
  return surface;
}

void FormWindow::ResizeCanvas(int width, int height) {
  // What was written stays: the texts left out are written first.
  MakeWrites(text_journal_.Settle());
  SurfaceHandle canvas = MakeSurface(width, height);
  if (!canvas) FailWithSdlError("cannot make a window's canvas");
  FillRect(canvas.get(), SDL_Rect{0, 0, width, height}, form_.Color());
  // What was written stays where it was.
  if (canvas_) SDL_BlitSurface(canvas_.get(), nullptr, canvas.get(), nullptr);
  canvas_ = std::move(canvas);
  if (renderer_) ResizeCanvasTexture(width, height);
  canvas_dirty_ = SDL_Rect{0, 0, width, height};
  controls_.SetClientSize(width, height);
  RebuildSharpCanvas();
}

void FormWindow::RebuildSharpCanvas() {
  MakeWrites(text_journal_.Settle());
  // The canvases are made anew: no record of their writes holds.
  text_journal_.Forget();
  if (!SharpText()) {
    sharp_canvas_.reset();
    return;
  }
  SurfaceHandle sharp = MakeSurface(canvas_->w * scale_, canvas_->h * scale_);
  if (!sharp) {
    sharp_canvas_.reset();
    return;
  }
  // What was written stays: enlarged from the canvas, or sharp where it was sharp already.
  SDL_BlitScaled(canvas_.get(), nullptr, sharp.get(), nullptr);
  if (sharp_canvas_ && sharp_scale_ == scale_) {
    SDL_BlitSurface(sharp_canvas_.get(), nullptr, sharp.get(), nullptr);
  }
  sharp_canvas_ = std::move(sharp);
  sharp_scale_ = scale_;
}

bool FormWindow::PutText(int x, int y, SDL_Surface* text, const SDL_Rect* within) {
  const SDL_Rect where{x, y, text->w, text->h};
  const SDL_Rect canvas{0, 0, canvas_->w, canvas_->h};
  SDL_Rect bounds = canvas;
  if (within && !SDL_IntersectRect(within, &canvas, &bounds)) return false;
  SDL_Rect put{};
  if (!SDL_IntersectRect(&where, &bounds, &put)) return false;
  // Only rows that differ are copied; a text written over itself changes nothing on screen.
  const std::size_t bytes = static_cast<std::size_t>(put.w) * 4;
  PrefetchRows(text, SDL_Rect{put.x - x, put.y - y, put.w, put.h}, false);
  PrefetchRows(canvas_.get(), put, true);
  bool changed = false;
  for (int row = put.y; row < put.y + put.h; ++row) {
    const auto* from =
        static_cast<const Uint8*>(text->pixels) + (row - y) * text->pitch + (put.x - x) * 4;
    auto* to = static_cast<Uint8*>(canvas_->pixels) + row * canvas_->pitch + put.x * 4;
    if (std::memcmp(from, to, bytes) != 0) {
      std::memcpy(to, from, bytes);
      changed = true;
    }
  }
  if (changed) SDL_UnionRect(&canvas_dirty_, &put, &canvas_dirty_);
  return changed;
}

void FormWindow::PutSharpText(int x, int y, SDL_Surface* sharp, const SDL_Rect* within) {
  SDL_Rect at{x * scale_, y * scale_, sharp->w, sharp->h};
  if (!within) {
    CopyBlit(sharp, nullptr, sharp_canvas_.get(), &at);
    return;
  }
  const SDL_Rect scaled = Scaled(*within);
  SDL_Rect part{};
  if (!SDL_IntersectRect(&at, &scaled, &part)) return;
  SDL_Rect from{part.x - at.x, part.y - at.y, part.w, part.h};
  CopyBlit(sharp, &from, sharp_canvas_.get(), &part);
}

void FormWindow::MakeWrites(const TextJournal::Writes& writes) {
  const TextJournal::Area& area = writes.within;
  const SDL_Rect within{area.x, area.y, area.w, area.h};
  for (std::size_t i = 0; i < writes.writes.size(); ++i) {
    const TextJournal::Write& write = writes.writes[i];
    const SDL_Rect* clip = i < writes.clipped ? &within : nullptr;
    if (PutText(write.area.x, write.area.y, static_cast<SDL_Surface*>(write.text), clip) &&
        write.sharp) {
      PutSharpText(write.area.x, write.area.y, static_cast<SDL_Surface*>(write.sharp), clip);
    }
  }
}

void FormWindow::TextOut(int x, int y, const std::string& utf8, const TFont& font, TColor brush) {
  if (renderer_) {
    // Laid out and rendered every time: the reference the text cache is held to.
    const TextFace face = text_.Font(font.Name, std::max(1, font.PixelSize()), font.Bold);
    const SurfaceHandle text = face.Shaded(utf8, font.Color, brush);
    if (!text) return;
    SDL_Rect put{x, y, text->w, text->h};
    SDL_BlitSurface(text.get(), nullptr, canvas_.get(), &put);  // clips `put`
    if (put.w > 0 && put.h > 0) SDL_UnionRect(&canvas_dirty_, &put, &canvas_dirty_);
    return;
  }
  const TPoint place{x, y};
  SDL_Surface* text = text_cache_.Kept(font, utf8, brush, canvas_->format->format, 1, place);
  SDL_Surface* sharp =
      text && sharp_canvas_
          ? text_cache_.Kept(font, utf8, brush, sharp_canvas_->format->format, scale_, place)
          : nullptr;
  if (text && (sharp || !sharp_canvas_)) {
    MakeWrites(text_journal_.Put(TextJournal::Write{{x, y, text->w, text->h}, text, sharp}));
    return;
  }
  // A text not kept yet: keeping it may let the kept ones go, which the record names.
  MakeWrites(text_journal_.Settle());
  text_journal_.Forget();
  text = text_cache_.Rendered(text_, font, utf8, brush, canvas_->format->format, 1, place);
  if (!text || !PutText(x, y, text) || !sharp_canvas_) return;
  sharp =
      text_cache_.Rendered(text_, font, utf8, brush, sharp_canvas_->format->format, scale_, place);
  if (sharp) PutSharpText(x, y, sharp);
}

void FormWindow::PresentFrame(const TControl& control, const FrameView& frame) {
  // Bursts of frames hold the message loop; the first placement need not wait for them.
  FinishFirstPlacement();
  HidePointerWhenStill();
  if (!frame.pixels || !frame.colours || frame.width <= 0 || frame.height <= 0 ||
      frame.stride < frame.width) {
    return;
  }
  auto pane = std::find_if(panes_.begin(), panes_.end(),
                           [&](const FramePane& p) { return p.control == &control; });
  if (pane == panes_.end()) {
    pane = panes_.insert(panes_.end(), FramePane(&control, layout_));
  }
  pane->rect = control.RectInForm();
  // A frame of the game ends: its texts are compared with the next frame's from the first on.
  MakeWrites(text_journal_.EndFrame());
  const bool recoloured = pane->palette.Use(frame.colours);
  const auto [top, bottom] = pane->kept.Take(frame);
  if (top < bottom) pane->Changed(top, bottom);
  if (recoloured) pane->Changed(0, frame.height);
  if (renderer_) UploadPane(*pane);
  pane->presented = frame.pixels;
  pane->presented_stride = frame.stride;
  Update(&*pane);
  pane->presented = nullptr;
}

void FormWindow::DrawControls() {
  // Drawing into the framebuffer at a scale, the controls are drawn at that size.
  const int scale = SharpText() ? scale_ : 1;
  const int width = canvas_->w * scale;
  const int height = canvas_->h * scale;
  if (!controls_surface_ || controls_surface_->w != width || controls_surface_->h != height) {
    controls_surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // Where no control is, the canvas shows.
    if (controls_surface_) SDL_SetSurfaceBlendMode(controls_surface_.get(), SDL_BLENDMODE_BLEND);
    if (renderer_) ResizeControlsTexture(width, height);
  }
  if (controls_surface_) controls_.Draw(controls_surface_.get(), scale);
}

void FormWindow::DrawMenuBar(int width) {
  const int scale = SharpText() ? scale_ : 1;
  if (!menu_surface_ || menu_surface_->w != MenuSurfaceWidth(width)) {
    menu_surface_ = MakeSurface(width * scale, MenuBar::kHeight * scale);
    if (renderer_) ResizeMenuTexture(width);
  }
  if (!menu_surface_) return;
  const int sunken = pressed_item_ >= 0 ? pressed_item_ : form_.Menu->Highlighted();
  const TextFace large = text_.UiFont(scale);
  LaidOutMenuBar().Draw(menu_surface_.get(), *form_.Menu, text_.UiFont(), sunken, &large, scale);
  if (renderer_) UploadMenu();
  menu_dirty_ = false;
}

void FormWindow::Compose() {
  MakeWrites(text_journal_.Settle());
  needs_paint_ = false;
  if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_HIDDEN) return;
  if (renderer_) {
    ComposeWithRenderer();
    return;
  }
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (!screen) return;
  LayOut(screen->w, screen->h);
  const int top = MenuHeight();
  const SDL_Rect client = OnScreen(SDL_Rect{0, top, canvas_->w, canvas_->h});
  // Beyond the form's client size (a maximized window) the window shows the form's colour;
  // around the picture filling the screen, black.
  if (fullscreen_) {
    FillRect(screen, SDL_Rect{0, 0, screen->w, screen->h}, RGBColor(0, 0, 0));
  } else if (screen->w > client.w || screen->h > client.y + client.h) {
    FillRect(screen, SDL_Rect{0, 0, screen->w, screen->h}, form_.Color());
  }
  const SDL_Rect whole_canvas{0, 0, canvas_->w, canvas_->h};
  if (sharp_canvas_) {
    SDL_Rect at = client;
    SDL_BlitSurface(sharp_canvas_.get(), nullptr, screen, &at);
  } else {
    PutScaled(canvas_.get(), whole_canvas, screen, 0, top);
  }
  canvas_dirty_ = SDL_Rect{};
  if (!shown_canvas_ || shown_canvas_->w != canvas_->w || shown_canvas_->h != canvas_->h) {
    shown_canvas_ = MakeSurface(canvas_->w, canvas_->h);
  }
  if (shown_canvas_) SDL_BlitSurface(canvas_.get(), nullptr, shown_canvas_.get(), nullptr);
  if (controls_.Shows()) {
    DrawControls();
    if (controls_surface_ && SharpText()) {
      SDL_Rect at = client;
      SDL_BlitSurface(controls_surface_.get(), nullptr, screen, &at);
    } else if (controls_surface_) {
      PutScaled(controls_surface_.get(), whole_canvas, screen, 0, top);
    }
  }
  for (FramePane& pane : panes_) {
    pane.Changed(0, pane.kept.Height());
    PutPane(screen, pane);
  }
  if (form_.Menu) {
    const int width = fullscreen_ ? canvas_->w : (screen->w + scale_ - 1) / scale_;
    if (menu_dirty_ || !menu_surface_ || menu_surface_->w != MenuSurfaceWidth(width)) {
      DrawMenuBar(width);
    }
    if (menu_surface_ && SharpText()) {
      SDL_Rect at{origin_.x, origin_.y, menu_surface_->w, menu_surface_->h};
      SDL_BlitSurface(menu_surface_.get(), nullptr, screen, &at);
    } else if (menu_surface_) {
      PutScaled(menu_surface_.get(), SDL_Rect{0, 0, width, top}, screen, 0, 0);
    }
  }
  composed_width_ = screen->w;
  composed_height_ = screen->h;
  unsent_count_ = 0;  // the whole framebuffer goes now
  SDL_UpdateWindowSurface(window_.get());
}

void FormWindow::Update(FramePane* presented) {
  MakeWrites(text_journal_.Settle());
  if (needs_paint_ || (renderer_ && (presented || !SDL_RectEmpty(&canvas_dirty_)))) {
    Compose();
    return;
  }
  if (renderer_) return;
  if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_HIDDEN) return;
  SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
  if (!screen) return;
  const int top = MenuHeight();
  const SDL_Rect bounds{0, 0, screen->w, screen->h};
  const SDL_Rect changed_canvas =
      OnScreen(SDL_Rect{canvas_dirty_.x, canvas_dirty_.y + top, canvas_dirty_.w, canvas_dirty_.h});
  const bool canvas_changed = CanvasChanged();
  if (!canvas_changed) canvas_dirty_ = SDL_Rect{};
  // The parts are drawn alone only where nothing lies over them: controls cover the canvas,
  // frames the canvas, and the menu bar everything above the client area.
  bool alone = screen->w == composed_width_ && screen->h == composed_height_ &&
               !(canvas_changed && controls_.Shows());
  for (const FramePane& pane : panes_) {
    const SDL_Rect target = OnScreen(PaneTarget(pane));
    if (target.y < origin_.y + top * scale_ ||
        (canvas_changed && &pane != presented && SDL_HasIntersection(&target, &changed_canvas))) {
      alone = false;
    }
  }
  if (!alone) {
    Compose();
    return;
  }
  SDL_Rect rects[2];
  int count = 0;
  if (canvas_changed) {
    if (sharp_canvas_) {
      SDL_Rect from = Scaled(canvas_dirty_);
      SDL_Rect to = changed_canvas;
      CopyBlit(sharp_canvas_.get(), &from, screen, &to);
    } else {
      PutScaled(canvas_.get(), canvas_dirty_, screen, canvas_dirty_.x, canvas_dirty_.y + top);
    }
    canvas_dirty_ = SDL_Rect{};
    if (SDL_IntersectRect(&changed_canvas, &bounds, &rects[count])) ++count;
  }
  if (presented) {
    const SDL_Rect band = PutPane(screen, *presented);
    if (SDL_IntersectRect(&band, &bounds, &rects[count])) ++count;
  }
  if (unsent_count_ + count > kUnsentParts) SendPresented();
  for (int i = 0; i < count; ++i) unsent_[unsent_count_++] = rects[i];
}

void FormWindow::SendPresented() {
  if (unsent_count_ > 0) SDL_UpdateWindowSurfaceRects(window_.get(), unsent_, unsent_count_);
  unsent_count_ = 0;
}

bool FormWindow::CanvasChanged() {
  if (SDL_RectEmpty(&canvas_dirty_)) return false;
  SDL_Surface* shown = shown_canvas_.get();
  if (!shown || shown->w != canvas_->w || shown->h != canvas_->h) return true;
  const SDL_Rect r = canvas_dirty_;
  const auto bytes = static_cast<std::size_t>(r.w) * 4;
  PrefetchRows(canvas_.get(), r, false);
  PrefetchRows(shown, r, true);
  bool changed = false;
  for (int row = r.y; row < r.y + r.h; ++row) {
    const auto* now = static_cast<const Uint8*>(canvas_->pixels) + row * canvas_->pitch + r.x * 4;
    auto* was = static_cast<Uint8*>(shown->pixels) + row * shown->pitch + r.x * 4;
    if (std::memcmp(now, was, bytes) != 0) {
      std::memcpy(was, now, bytes);
      changed = true;
    }
  }
  return changed;
}

SDL_Rect FormWindow::PaneTarget(const FramePane& pane) const {
  SDL_Rect target = ToSdl(pane.rect);
  target.y += MenuHeight();
  return target;
}

SDL_Rect FormWindow::Scaled(const SDL_Rect& designed) const {
  return SDL_Rect{designed.x * scale_, designed.y * scale_, designed.w * scale_,
                  designed.h * scale_};
}

SDL_Rect FormWindow::OnScreen(const SDL_Rect& designed) const {
  SDL_Rect r = Scaled(designed);
  r.x += origin_.x;
  r.y += origin_.y;
  return r;
}

void FormWindow::PutScaled(SDL_Surface* from, const SDL_Rect& part, SDL_Surface* screen, int x,
                           int y) const {
  SDL_Rect source = part;
  SDL_Rect target = OnScreen(SDL_Rect{x, y, part.w, part.h});
  if (scale_ == 1) {
    CopyBlit(from, &source, screen, &target);
    return;
  }
  // Whole factors: SDL's nearest stretch shows every pixel as a square of the scale.
  SDL_BlitScaled(from, &source, screen, &target);
}

SDL_Rect FormWindow::PutPane(SDL_Surface* screen, FramePane& pane) {
  const SDL_Rect designed = PaneTarget(pane);
  const SDL_Rect target = OnScreen(designed);
  const int top = pane.changed_top;
  const int bottom = pane.changed_bottom;
  pane.changed_top = pane.changed_bottom = 0;
  const KeptFrame& kept = pane.kept;
  if (kept.Empty() || target.w <= 0 || target.h <= 0 || top >= bottom) return SDL_Rect{};
  const std::uint8_t* pixels = pane.presented ? pane.presented : kept.Pixels();
  const int stride = pane.presented ? pane.presented_stride : kept.Width();
  pane.stretch.Prepare(kept.Width(), kept.Height(), designed.w, designed.h, scale_);
  const auto [first, end] = pane.stretch.DestinationRows(top, bottom);
  const SDL_Rect band{target.x, target.y + first, target.w, end - first};
  const bool inside = target.x >= 0 && target.y >= 0 && target.x + target.w <= screen->w &&
                      target.y + target.h <= screen->h;
  if (inside && screen->format->format == texture_format_ && !SDL_MUSTLOCK(screen)) {
    auto* row = static_cast<std::uint8_t*>(screen->pixels) + target.y * screen->pitch;
    pane.stretch.Draw(pixels, stride, pane.palette.Table(),
                      reinterpret_cast<std::uint32_t*>(row) + target.x, screen->pitch / 4, top,
                      bottom);
    return band;
  }
  // Cut by the window's edge, or a framebuffer of another layout: through a surface of the
  // rectangle's size, which the blit clips and converts.
  if (!pane.staging || pane.staging->w != target.w || pane.staging->h != target.h) {
    pane.staging = MakeSurface(target.w, target.h);
    if (!pane.staging) return SDL_Rect{};
  }
  pane.stretch.Draw(pixels, stride, pane.palette.Table(),
                    static_cast<std::uint32_t*>(pane.staging->pixels), pane.staging->pitch / 4, top,
                    bottom);
  SDL_Rect from{0, first, target.w, end - first};
  SDL_Rect to = band;
  SDL_BlitSurface(pane.staging.get(), &from, screen, &to);
  return band;
}
