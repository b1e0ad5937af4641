// Wrapping one long readme line into the readme dialog's 525-pixel lines, in the game's font:
// our WrapLine on the layer's text measure beside SDL_ttf's own measure of how much of a text
// fits a width (TTF_MeasureUTF8), both breaking the same line into pieces. The time per KB
// of text stays the same from a short line to a 1 MB one, as the readme dialog needs.
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/Compare.h"
#include "platform/sdl/FontResolver.h"
#include "platform/sdl/SdlText.h"
#include "platform/text/LineWrap.h"
#include "platform/text/ShiftJis.h"

namespace {
constexpr int kWidth = 525;

// The readme's text (Japanese and ASCII) as one line of about `bytes` bytes of UTF-8.
std::string LongLine(std::size_t bytes) {
  std::ifstream in(VELMORTA_SOURCE_DIR "/data/Readme.txt", std::ios::binary);
  std::string cp932((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (char& c : cp932) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  const std::string text = ShiftJisToUtf8(cp932);
  std::string line;
  while (line.size() < bytes) line += text;
  // Cut at a character boundary.
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  line.resize(end);
  return line;
}

struct Font {
  Font() {
    TTF_Init();
    if (const auto file = FontResolver().Resolve("ＭＳ Ｐゴシック")) {
      font = TTF_OpenFontIndex(file->path.c_str(), 12, file->index);
    }
  }
  TTF_Font* font = nullptr;
};

// Seconds of CPU time per KB of the line, shown beside the time per wrap.
benchmark::Counter PerKilobyte(std::size_t bytes) {
  return benchmark::Counter(
      static_cast<double>(bytes) / 1024.0,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

TTF_Font* GameFont() {
  static Font font;
  return font.font;
}

void WrapLineOf(benchmark::State& state, std::size_t kilobytes) {
  TTF_Font* font = GameFont();
  if (!font) return state.SkipWithError("no Japanese font installed");
  const TextFace face(font, false);
  const std::string line = LongLine(kilobytes * 1024);
  std::size_t pieces = 0;
  for (auto _ : state) {
    // As the readme dialog measures: the face's widths, each character's looked up once.
    CharacterWidths measure([&face](std::string_view text) { return face.Width(text); });
    const std::vector<std::string> wrapped = WrapLine(line, kWidth, std::ref(measure));
    pieces = wrapped.size();
    benchmark::DoNotOptimize(wrapped.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["s_per_KB"] = PerKilobyte(line.size());
}
void BM_WrapLine16KB(benchmark::State& state) {
  WrapLineOf(state, 16);
}
void BM_WrapLine1MB(benchmark::State& state) {
  WrapLineOf(state, 1024);
}
BENCHMARK(BM_WrapLine16KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WrapLine1MB)->Unit(benchmark::kMillisecond);

// SDL_ttf's own: how many characters of the rest fit the width, piece after piece.
void TtfMeasureWrapOf(benchmark::State& state, std::size_t kilobytes) {
  TTF_Font* font = GameFont();
  if (!font) return state.SkipWithError("no Japanese font installed");
  const std::string line = LongLine(kilobytes * 1024);
  std::size_t pieces = 0;
  for (auto _ : state) {
    pieces = 0;
    std::size_t start = 0;
    while (start < line.size()) {
      int extent = 0;
      int count = 0;
      TTF_MeasureUTF8(font, line.c_str() + start, kWidth, &extent, &count);
      if (count <= 0) count = 1;
      // count is in characters: step over that many UTF-8 characters.
      for (int k = 0; k < count && start < line.size(); ++k) {
        ++start;
        while (start < line.size() && (static_cast<unsigned char>(line[start]) & 0xC0) == 0x80)
          ++start;
      }
      ++pieces;
    }
    benchmark::DoNotOptimize(pieces);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * line.size()));
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["s_per_KB"] = PerKilobyte(line.size());
}
// Its cost grows with the square of the line (each call looks at the whole rest), so it runs at
// the short length only.
void BM_TtfMeasureWrap16KB(benchmark::State& state) {
  TtfMeasureWrapOf(state, 16);
}
BENCHMARK(BM_TtfMeasureWrap16KB)->Unit(benchmark::kMillisecond);

}  // namespace

VELMORTA_COMPARE(wrap_16KB, BM_WrapLine16KB, BM_TtfMeasureWrap16KB);
