// What a form's window shows: the canvas TextOut writes on, the frames controls present and the
// menu bar, composed into the window and presented.
#include <algorithm>

#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlFormWindow.h"

namespace {
TextureHandle StreamingTexture(SDL_Renderer* renderer, Uint32 format, int width, int height) {
  TextureHandle texture(
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height));
  if (texture) {
    // Opaque pixels, copied as they are; stretched by repeating pixels.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  }
  return texture;
}

SDL_Rect ToSdl(const TRect& r) {
  return SDL_Rect{r.Left, r.Top, r.Width(), r.Height()};
}
}  // namespace

void FormWindow::ResizeCanvas(int width, int height) {
  SurfaceHandle canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, texture_format_));
  TextureHandle texture = StreamingTexture(renderer_.get(), texture_format_, width, height);
  if (!canvas || !texture) FailWithSdlError("cannot make a window's canvas");
  FillRect(canvas.get(), SDL_Rect{0, 0, width, height}, form_.Color());
  // What was written stays where it was.
  if (canvas_) SDL_BlitSurface(canvas_.get(), nullptr, canvas.get(), nullptr);
  canvas_ = std::move(canvas);
  canvas_texture_ = std::move(texture);
  canvas_dirty_ = SDL_Rect{0, 0, width, height};
  controls_.SetClientSize(width, height);
}

void FormWindow::TextOut(int x, int y, const std::string& utf8, const TFont& font, TColor brush) {
  const TextFace face = text_.Font(font.Name, std::max(1, font.PixelSize()), font.Bold);
  const SurfaceHandle text = face.Shaded(utf8, font.Color, brush);
  if (!text) return;
  SDL_Rect where{x, y, text->w, text->h};
  SDL_BlitSurface(text.get(), nullptr, canvas_.get(), &where);  // clips `where`
  if (where.w <= 0 || where.h <= 0) return;
  SDL_UnionRect(&canvas_dirty_, &where, &canvas_dirty_);
  needs_paint_ = true;
}

void FormWindow::PresentFrame(const TControl& control, const FrameView& frame) {
  // Bursts of frames hold the message loop; the first placement need not wait for them.
  FinishFirstPlacement();
  if (!frame.pixels || !frame.colours || frame.width <= 0 || frame.height <= 0 ||
      frame.stride < frame.width) {
    return;
  }
  auto pane = std::find_if(panes_.begin(), panes_.end(),
                           [&](const FramePane& p) { return p.control == &control; });
  if (pane == panes_.end()) {
    panes_.push_back(FramePane{&control, TRect{}, nullptr, 0, 0, FramePalette(layout_)});
    pane = panes_.end() - 1;
  }
  pane->rect = control.RectInForm();
  if (!pane->texture || pane->width != frame.width || pane->height != frame.height) {
    pane->texture = StreamingTexture(renderer_.get(), texture_format_, frame.width, frame.height);
    pane->width = frame.width;
    pane->height = frame.height;
    if (!pane->texture) return;
  }
  pane->palette.Use(frame.colours);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(pane->texture.get(), nullptr, &pixels, &pitch) != 0) return;
  ExpandFrame(frame.pixels, frame.stride, frame.width, frame.height, pane->palette.Table(),
              static_cast<std::uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(pane->texture.get());
  Compose();
}

void FormWindow::UploadCanvas() {
  if (SDL_RectEmpty(&canvas_dirty_)) return;
  const auto* pixels = static_cast<const Uint8*>(canvas_->pixels) +
                       canvas_dirty_.y * canvas_->pitch + canvas_dirty_.x * 4;
  SDL_UpdateTexture(canvas_texture_.get(), &canvas_dirty_, pixels, canvas_->pitch);
  canvas_dirty_ = SDL_Rect{};
}

void FormWindow::DrawControls() {
  const int width = canvas_->w;
  const int height = canvas_->h;
  if (!controls_surface_ || controls_surface_->w != width || controls_surface_->h != height) {
    controls_surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    controls_texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!controls_surface_ || !controls_texture_) return;
    // Where no control is, the canvas shows.
    SDL_SetTextureBlendMode(controls_texture_.get(), SDL_BLENDMODE_BLEND);
  }
  controls_.Draw(controls_surface_.get());
  SDL_UpdateTexture(controls_texture_.get(), nullptr, controls_surface_->pixels,
                    controls_surface_->pitch);
  const SDL_Rect area{0, MenuHeight(), width, height};
  SDL_RenderCopy(renderer_.get(), controls_texture_.get(), nullptr, &area);
}

void FormWindow::DrawMenuBar(int width) {
  if (!menu_surface_ || menu_surface_->w != width) {
    menu_surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, MenuBar::kHeight, 32, texture_format_));
    menu_texture_ = StreamingTexture(renderer_.get(), texture_format_, width, MenuBar::kHeight);
    if (!menu_surface_ || !menu_texture_) return;
  }
  const int sunken = pressed_item_ >= 0 ? pressed_item_ : form_.Menu->Highlighted();
  menu_bar_.Draw(menu_surface_.get(), *form_.Menu, text_.UiFont(), sunken);
  SDL_UpdateTexture(menu_texture_.get(), nullptr, menu_surface_->pixels, menu_surface_->pitch);
  menu_dirty_ = false;
}

void FormWindow::Compose() {
  needs_paint_ = false;
  if (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_HIDDEN) return;
  SDL_Renderer* renderer = renderer_.get();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const int top = MenuHeight();

  // Beyond the form's client size (a maximized window) the window shows the form's colour.
  const SDL_Color background = SdlColour(form_.Color());
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
  if (width > canvas_->w || height > top + canvas_->h) SDL_RenderClear(renderer);

  UploadCanvas();
  const SDL_Rect canvas_rect{0, top, canvas_->w, canvas_->h};
  SDL_RenderCopy(renderer, canvas_texture_.get(), nullptr, &canvas_rect);
  if (controls_.Shows()) DrawControls();
  for (const FramePane& pane : panes_) {
    if (!pane.texture) continue;
    SDL_Rect target = ToSdl(pane.rect);
    target.y += top;
    SDL_RenderCopy(renderer, pane.texture.get(), nullptr, &target);
  }
  if (form_.Menu) {
    if (menu_dirty_ || !menu_surface_ || menu_surface_->w != width) DrawMenuBar(width);
    const SDL_Rect bar{0, 0, width, top};
    if (menu_texture_) SDL_RenderCopy(renderer, menu_texture_.get(), nullptr, &bar);
  }
  SDL_RenderPresent(renderer);
}
