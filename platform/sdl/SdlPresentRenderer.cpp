// The window drawn through SDL's renderer: the canvas, the controls, each frame and the menu bar
// in textures of their own, copied (the frames stretched) into the window at every composition.
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlFormWindow.h"

namespace {
// Gives an empty handle when SDL cannot make the texture, so callers test the result. A new
// texture's pixels are undefined until the first upload.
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
}  // namespace

// The new texture holds nothing yet; ResizeCanvas marks the whole canvas dirty afterwards, so the
// next composition fills it.
void FormWindow::ResizeCanvasTexture(int width, int height) {
  canvas_texture_ = StreamingTexture(renderer_.get(), texture_format_, width, height);
  if (!canvas_texture_) FailWithSdlError("cannot make a window's canvas");
}

void FormWindow::ResizeControlsTexture(int width, int height) {
  // The format must be that of controls_surface_, as its pixels are uploaded raw, without
  // conversion. Blending lets the canvas show where no control is.
  controls_texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STREAMING, width, height));
  if (controls_texture_) SDL_SetTextureBlendMode(controls_texture_.get(), SDL_BLENDMODE_BLEND);
}

void FormWindow::ResizeMenuTexture(int width) {
  menu_texture_ = StreamingTexture(renderer_.get(), texture_format_, width, MenuBar::kHeight);
}

void FormWindow::UploadMenu() {
  if (menu_texture_) {
    SDL_UpdateTexture(menu_texture_.get(), nullptr, menu_surface_->pixels, menu_surface_->pitch);
  }
}

// PresentFrame calls this once the kept frame and the palette are up to date. The whole frame is
// expanded, not just its changed rows, because a locked streaming texture need not still hold its
// old pixels.
void FormWindow::UploadPane(FramePane& pane) {
  const KeptFrame& kept = pane.kept;
  // If creation fails the size is recorded all the same, but the empty handle makes the next frame
  // try again.
  if (!pane.texture || pane.texture_width != kept.Width() || pane.texture_height != kept.Height()) {
    pane.texture = StreamingTexture(renderer_.get(), texture_format_, kept.Width(), kept.Height());
    pane.texture_width = kept.Width();
    pane.texture_height = kept.Height();
    if (!pane.texture) return;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(pane.texture.get(), nullptr, &pixels, &pitch) != 0) return;
  // The pitch is in bytes and may exceed the row: a pitch of 1280 means a step of 320 pixels, even
  // for a frame 318 wide.
  ExpandFrame(kept.Pixels(), kept.Width(), kept.Width(), kept.Height(), pane.palette.Table(),
              static_cast<std::uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(pane.texture.get());
}

void FormWindow::ComposeWithRenderer() {
  SDL_Renderer* renderer = renderer_.get();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  // LayOut needs the real output size, so it comes before width and height are turned into
  // designed pixels.
  LayOut(width, height);
  const int top = MenuHeight();
  const bool enlarged = scale_ > 1 || fullscreen_;
  if (enlarged) {
    // Composed at the designed size, then shown in squares of scale × scale pixels.
    width = fullscreen_ ? canvas_->w : (width + scale_ - 1) / scale_;
    // Rounded up so that no edge stays uncovered: an output 1001 high at scale 2 gives 501 rows,
    // shown as 1002, the last one cut off.
    height = fullscreen_ ? top + canvas_->h : (height + scale_ - 1) / scale_;
    int picture_width = 0;
    int picture_height = 0;
    if (picture_) {
      SDL_QueryTexture(picture_.get(), nullptr, nullptr, &picture_width, &picture_height);
    }
    if (!picture_ || picture_width != width || picture_height != height) {
      picture_.reset(
          SDL_CreateTexture(renderer, texture_format_, SDL_TEXTUREACCESS_TARGET, width, height));
      if (!picture_) return;
      SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
    }
    SDL_SetRenderTarget(renderer, picture_.get());
  }

  // Beyond the form's client size (a maximized window) the window shows the form's colour.
  const SDL_Color background = SdlColour(form_.Color());
  SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
  // Skipped when canvas and menu bar cover the whole target, as they do exactly when filling the
  // screen.
  if (width > canvas_->w || height > top + canvas_->h) SDL_RenderClear(renderer);

  if (!SDL_RectEmpty(&canvas_dirty_)) {
    // Points at the dirty part's first pixel: with a pitch of 2560, x 10 and y 2 give byte 5160.
    // The pitch stays the full canvas row's.
    const auto* pixels = static_cast<const Uint8*>(canvas_->pixels) +
                         canvas_dirty_.y * canvas_->pitch + canvas_dirty_.x * 4;
    SDL_UpdateTexture(canvas_texture_.get(), &canvas_dirty_, pixels, canvas_->pitch);
    canvas_dirty_ = SDL_Rect{};
  }
  const SDL_Rect canvas_rect{0, top, canvas_->w, canvas_->h};
  SDL_RenderCopy(renderer, canvas_texture_.get(), nullptr, &canvas_rect);
  if (controls_.Shows()) {
    DrawControls();
    if (controls_texture_) {
      SDL_UpdateTexture(controls_texture_.get(), nullptr, controls_surface_->pixels,
                        controls_surface_->pitch);
      const SDL_Rect area{0, top, canvas_->w, canvas_->h};
      SDL_RenderCopy(renderer, controls_texture_.get(), nullptr, &area);
    }
  }
  // Copied after the canvas and controls, so frames lie over both, and before the menu bar, which
  // covers them.
  for (const FramePane& pane : panes_) {
    if (!pane.texture) continue;
    const SDL_Rect target = PaneTarget(pane);
    SDL_RenderCopy(renderer, pane.texture.get(), nullptr, &target);
  }
  if (form_.Menu) {
    // An unchanged bar is copied from the texture uploaded earlier.
    if (menu_dirty_ || !menu_surface_ || menu_surface_->w != width) DrawMenuBar(width);
    const SDL_Rect bar{0, 0, width, top};
    if (menu_texture_) SDL_RenderCopy(renderer, menu_texture_.get(), nullptr, &bar);
  }
  if (enlarged) {
    // Drawing must return to the window before the picture can be copied there; a texture cannot
    // be its own target.
    SDL_SetRenderTarget(renderer, nullptr);
    if (fullscreen_) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
    }
    const SDL_Rect shown{origin_.x, origin_.y, width * scale_, height * scale_};
    SDL_RenderCopy(renderer, picture_.get(), nullptr, &shown);
  }
  SDL_RenderPresent(renderer);
}
