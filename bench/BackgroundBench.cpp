// The background pass: DrawBG of a full 360 × 360 frame of the course, at scroll positions that
// cut tiles on every side, beside SDL2 drawing the same tile map with one SDL_BlitSurface per
// visible tile from an 8-bit tile sheet, and beside a plain copy of the frame's bytes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/Compare.h"
#include "engine/TGameB.h"
#include "engine/TfoBG.h"
#include "platform/fake/FakeBackend.h"

namespace {
constexpr int kSize = 360;

// Course positions (the race's scroll) whose remainders modulo 32 are not zero either way.
constexpr int kScrolls[][2] = {{128 + 5, -96 + 11},  {8096 + 13, 40 + 7},  {1000 + 17, 2000 + 29},
                               {2900 + 1, 600 + 31}, {300 + 30, 2500 + 2}, {-77, -55}};
constexpr int kScrollCount = sizeof kScrolls / sizeof kScrolls[0];

struct Scene {
  ScopedFakeBackend backend;
  std::unique_ptr<TGW> gw;
  SDL_Surface* sheet = nullptr;
  SDL_Surface* frame = nullptr;
  std::vector<std::uint8_t> copy_source = std::vector<std::uint8_t>(kSize * kSize, 7);
  std::vector<std::uint8_t> copy_target = std::vector<std::uint8_t>(kSize * kSize);
  bool identical = true;

  Scene() {
    // The game window as the race sets it up: course map in slot -1, picture "MAP" from the
    // current directory, a 360 × 360 frame.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::string(VELMORTA_SOURCE_DIR) + "/data");
    gw = std::make_unique<TGW>(nullptr);
    gw->SetScrnWidth(kSize);
    gw->SetScrnHeight(kSize);
    gw->SetDizLevel(0);
    gw->LoadMap(-1, "Corce1.map");
    gw->SetBG("MAP", 0, 0);
    std::filesystem::current_path(previous);
    if (gw->Halted() || !backend->boxes.empty()) std::abort();

    // SDL's side: the same tiles in one 32-pixel-wide sheet, tile n at y = 32 n, and an 8-bit
    // frame sharing its palette, so each blit is a plain copy.
    const TfoBG& picture = gw->BGImage();
    const int tiles = static_cast<int>(picture.TileCount());
    sheet = SDL_CreateRGBSurfaceWithFormat(0, 32, 32 * tiles, 8, SDL_PIXELFORMAT_INDEX8);
    frame = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = gw->PalEntries()[i];
      colours[i] = SDL_Color{e.red, e.green, e.blue, 255};
    }
    SDL_SetPaletteColors(sheet->format->palette, colours, 0, 256);
    SDL_SetSurfacePalette(frame, sheet->format->palette);
    for (int row = 0; row < 32 * tiles; ++row) {
      std::memcpy(static_cast<std::uint8_t*>(sheet->pixels) + row * sheet->pitch,
                  picture.TileTop + row * 32, 32);
    }

    // The frames are compared byte for byte before anything is timed.
    for (const auto& scroll : kScrolls) {
      DrawOurs(scroll);
      DrawSdl(scroll);
      for (int y = 0; y < kSize; ++y) {
        if (std::memcmp(gw->OffscreenFrame().Pixels() + y * kSize,
                        static_cast<std::uint8_t*>(frame->pixels) + y * frame->pitch, kSize) != 0) {
          identical = false;
        }
      }
    }
  }
  ~Scene() {
    SDL_FreeSurface(frame);
    SDL_FreeSurface(sheet);
  }

  void DrawOurs(const int (&scroll)[2]) {
    gw->SetBG("MAP", scroll[0], scroll[1]);  // the picture is loaded: only the scroll changes
    gw->DrawBG();
  }

  void DrawSdl(const int (&scroll)[2]) {
    const int sx = scroll[0] & 8191;
    const int sy = scroll[1] & 8191;
    int row = sy / 32;
    for (int top = -(sy % 32); top < kSize; top += 32, row = (row + 1) % 256) {
      int column = sx / 32;
      for (int left = -(sx % 32); left < kSize; left += 32, column = (column + 1) % 256) {
        SDL_Rect source{0, 32 * gw->MapCell(column, row), 32, 32};
        SDL_Rect target{left, top, 32, 32};
        SDL_BlitSurface(sheet, &source, frame, &target);
      }
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_DrawBG(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.identical) state.SkipWithError("DrawBG and SDL drew different frames");
  int i = 0;
  for (auto _ : state) {
    scene.DrawOurs(kScrolls[i++ % kScrollCount]);
    benchmark::DoNotOptimize(scene.gw->OffscreenFrame().Pixels());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawBG);

void BM_SdlTileBlits(benchmark::State& state) {
  Scene& scene = TheScene();
  if (!scene.identical) state.SkipWithError("DrawBG and SDL drew different frames");
  int i = 0;
  for (auto _ : state) {
    scene.DrawSdl(kScrolls[i++ % kScrollCount]);
    benchmark::DoNotOptimize(scene.frame->pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SdlTileBlits);

void BM_FrameMemcpy(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    std::memcpy(scene.copy_target.data(), scene.copy_source.data(), kSize * kSize);
    benchmark::DoNotOptimize(scene.copy_target.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameMemcpy);
}  // namespace

VELMORTA_COMPARE(background, BM_DrawBG, BM_SdlTileBlits);
VELMORTA_COMPARE(background_memcpy, BM_DrawBG, BM_FrameMemcpy);
