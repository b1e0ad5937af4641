// One frame of the display list: 4,096 characters of 16, 32 or 64 pixels put and drawn into a
// 360 × 360 frame, about a tenth of them cut by an edge, beside SDL2 blitting the same
// pictures from 8-bit colour-keyed surfaces with its run-length acceleration to the same places
// in a frame of the same palette. Before timing, both frames of a size are checked to be byte
// for byte the same and SDL's surface to be run-length encoded. The blended case (additive)
// has no SDL counterpart at 8 bits; it is compared with SDL's opaque blit of the same picture.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "engine/TGameB.h"
#include "platform/fake/FakeBackend.h"
#include "platform/sdl/SdlHandles.h"
#include "tests/ScopedTempDir.h"
#include "tools/lib/BmpWriter.h"

namespace {

constexpr int kFrameSide = 360;
constexpr int kCount = TGW::MaxCmds;

struct Place {
  int x, y;  // the anchor point: the picture's centre
};

// A ring with a hole and notches: several runs per row, colours 1..255 varying across it.
Picture8 SpritePicture(int side) {
  Picture8 picture;
  picture.width = picture.height = side;
  picture.pixels.assign(static_cast<std::size_t>(side * side), 0);
  for (int i = 1; i < 256; ++i)
    picture.colours[static_cast<std::size_t>(i)] = TGW::GeneratedColour(i);
  const float centre = static_cast<float>(side) / 2;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - centre;
      const float dy = static_cast<float>(y) + 0.5f - centre;
      const float r = std::sqrt(dx * dx + dy * dy) / centre;
      const bool notch = (x / 4) % 5 == 4;
      if (r < 0.95f && r > 0.3f && !notch) {
        picture.pixels[static_cast<std::size_t>(y * side + x)] =
            static_cast<std::uint8_t>(1 + (x * 7 + y * 3) % 255);
      }
    }
  }
  return picture;
}

// Fixed places: nine in ten wholly inside the frame, the others across one of the four edges.
std::vector<Place> Places(int side) {
  std::mt19937 random(20240611u + static_cast<unsigned>(side));
  const int half = side / 2;
  std::uniform_int_distribution<int> inside(half, kFrameSide - half);
  std::uniform_int_distribution<int> across(-half + 1, half - 1);
  std::uniform_int_distribution<int> edge(0, 3);
  std::vector<Place> places;
  for (int i = 0; i < kCount; ++i) {
    Place p{inside(random), inside(random)};
    if (i % 10 == 0) {
      switch (edge(random)) {
        case 0:
          p.x = across(random);
          break;
        case 1:
          p.x = kFrameSide + across(random);
          break;
        case 2:
          p.y = across(random);
          break;
        default:
          p.y = kFrameSide + across(random);
          break;
      }
    }
    places.push_back(p);
  }
  return places;
}

// Our game window with the three banks loaded, and SDL's side of the same pictures.
class Scene {
 public:
  Scene() {
    gw_ = std::make_unique<TGW>(nullptr);
    gw_->set_color(clBlack);  // frames are cleared to index 0, as SDL's side starts
    gw_->SetScrnWidth(kFrameSide);
    gw_->SetScrnHeight(kFrameSide);
    gw_->SetDizLevel(0);
    gw_->EnsureSurface();

    palette_.reset(SDL_AllocPalette(256));
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = gw_->PalEntries()[i];
      colours[i] = SDL_Color{e.red, e.green, e.blue, 255};
    }
    SDL_SetPaletteColors(palette_.get(), colours, 0, 256);
    sdl_frame_storage_.assign(kFrameSide * kFrameSide, 0);
    sdl_frame_.reset(SDL_CreateRGBSurfaceWithFormatFrom(
        sdl_frame_storage_.data(), kFrameSide, kFrameSide, 8, kFrameSide, SDL_PIXELFORMAT_INDEX8));
    SDL_SetSurfacePalette(sdl_frame_.get(), palette_.get());

    for (const int side : {16, 32, 64}) {
      const Picture8 picture = SpritePicture(side);
      // Appended rather than a literal plus a temporary, which GCC 12 falsely warns about.
      std::string name = "s";
      name += std::to_string(side);
      WriteBmp8(name + "001.bmp", picture);
      Sprite& sprite = sprites_[Slot(side)];
      sprite.name = name;
      sprite.places = Places(side);
      // The frame indices our loader gives at dither 0 are the file's indices, the key 0.
      sprite.surface.reset(
          SDL_CreateRGBSurfaceWithFormat(0, side, side, 8, SDL_PIXELFORMAT_INDEX8));
      for (int y = 0; y < side; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(sprite.surface->pixels) + y * sprite.surface->pitch,
                    picture.pixels.data() + y * side, static_cast<std::size_t>(side));
      }
      SDL_SetSurfacePalette(sprite.surface.get(), palette_.get());
      SDL_SetColorKey(sprite.surface.get(), SDL_TRUE, 0);
      SDL_SetSurfaceRLE(sprite.surface.get(), 1);
    }
  }

  void Ours(int side, bool blended) {
    const Sprite& sprite = sprites_[Slot(side)];
    for (const Place& p : sprite.places) {
      if (blended) {
        gw_->PutBlendChar(sprite.name, 1, p.x, p.y, 100);
      } else {
        gw_->PutChar(sprite.name, 1, p.x, p.y);
      }
    }
    gw_->DrawObjects();
  }

  void Sdl(int side) {
    const Sprite& sprite = sprites_[Slot(side)];
    const int half = side / 2;
    for (const Place& p : sprite.places) {
      SDL_Rect to{p.x - half, p.y - half, side, side};
      SDL_BlitSurface(sprite.surface.get(), nullptr, sdl_frame_.get(), &to);
    }
  }

  // An empty message when both draw the same frame and SDL blits run-length encoded.
  std::string Check(int side) {
    gw_->ClearFrame();
    std::fill(sdl_frame_storage_.begin(), sdl_frame_storage_.end(), 0);
    Ours(side, false);
    Sdl(side);
    if ((sprites_[Slot(side)].surface->flags & SDL_RLEACCEL) == 0)
      return "SDL does not use its RLE path";
    if (std::memcmp(gw_->OffscreenFrame().Pixels(), sdl_frame_storage_.data(),
                    sdl_frame_storage_.size()) != 0) {
      return "frames differ";
    }
    if (!fake_->boxes.empty()) return fake_->boxes.front().text;
    return "";
  }

 private:
  struct Sprite {
    std::string name;
    std::vector<Place> places;
    SurfaceHandle surface;
  };
  static int Slot(int side) { return side == 16 ? 0 : side == 32 ? 1 : 2; }

  ScopedFakeBackend fake_;
  const ScopedTempDir folder_;  // the current folder: bare bank names, as the game uses them
  std::unique_ptr<TGW> gw_;
  PaletteHandle palette_;
  std::vector<std::uint8_t> sdl_frame_storage_;
  SurfaceHandle sdl_frame_;
  Sprite sprites_[3];
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void RunOurs(benchmark::State& state, int side, bool blended) {
  Scene& scene = TheScene();
  if (const std::string problem = scene.Check(side); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) scene.Ours(side, blended);
  state.SetItemsProcessed(state.iterations() * kCount);
}

void RunSdl(benchmark::State& state, int side) {
  Scene& scene = TheScene();
  if (const std::string problem = scene.Check(side); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  for (auto _ : state) scene.Sdl(side);
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_Sprites16(benchmark::State& state) {
  RunOurs(state, 16, false);
}
void BM_Sprites32(benchmark::State& state) {
  RunOurs(state, 32, false);
}
void BM_Sprites64(benchmark::State& state) {
  RunOurs(state, 64, false);
}
void BM_BlendSprites32(benchmark::State& state) {
  RunOurs(state, 32, true);
}
void BM_SdlSprites16(benchmark::State& state) {
  RunSdl(state, 16);
}
void BM_SdlSprites32(benchmark::State& state) {
  RunSdl(state, 32);
}
void BM_SdlSprites64(benchmark::State& state) {
  RunSdl(state, 64);
}

BENCHMARK(BM_Sprites16);
BENCHMARK(BM_SdlSprites16);
BENCHMARK(BM_Sprites32);
BENCHMARK(BM_SdlSprites32);
BENCHMARK(BM_Sprites64);
BENCHMARK(BM_SdlSprites64);
BENCHMARK(BM_BlendSprites32);

}  // namespace

VELMORTA_COMPARE(sprites16, BM_Sprites16, BM_SdlSprites16);
VELMORTA_COMPARE(sprites32, BM_Sprites32, BM_SdlSprites32);
VELMORTA_COMPARE(sprites64, BM_Sprites64, BM_SdlSprites64);
VELMORTA_COMPARE(blend32, BM_BlendSprites32, BM_SdlSprites32);
