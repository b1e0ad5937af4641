/*
 * Paints the course tiles in code and lays them out on one indexed picture. PaintTileSheet clears
 * a 32 × 32 tile, has Paint fill it by number and copies it to its place on the sheet. The
 * painters work in layers: a ground such as Asphalt or Field sets every pixel, and the markings
 * then go over it, so the order of calls within a tile matters. Randomness comes from Noise alone,
 * which depends only on its arguments.
 */
#include "tools/lib/TileSheet.h"

#include <cmath>
#include <cstdlib>
#include <functional>

#include "engine/TGameB.h"

namespace {
constexpr int kSize = 32;

// An engine colour number: channel levels 0..3 of red, green and blue and a brightness step
// 0..3 shared by the three channels (each channel is level × 64 + step × 16 + 15).
constexpr std::uint8_t Colour(int red, int green, int blue, int step) {
  // Each argument fills two bits, so a value above 3 would spill into the next field. kPaint, for
  // example, is 3 + 12 + 48 + 128 = 191, and each of its channels is 3 × 64 + 2 × 16 + 15 = 239.
  return static_cast<std::uint8_t>(red + 4 * green + 16 * blue + 64 * step);
}

constexpr std::uint8_t kBlack = Colour(0, 0, 0, 0);
constexpr std::uint8_t kNearBlack = Colour(0, 0, 0, 1);
constexpr std::uint8_t kCharcoal = Colour(0, 0, 0, 2);
constexpr std::uint8_t kDarkGrey = Colour(0, 0, 0, 3);
constexpr std::uint8_t kAsphaltDark = Colour(1, 1, 1, 0);
constexpr std::uint8_t kAsphalt = Colour(1, 1, 1, 1);
constexpr std::uint8_t kAsphaltLight = Colour(1, 1, 1, 2);
constexpr std::uint8_t kConcreteDark = Colour(2, 2, 2, 0);
constexpr std::uint8_t kConcrete = Colour(2, 2, 2, 1);
constexpr std::uint8_t kConcreteLight = Colour(2, 2, 2, 3);
constexpr std::uint8_t kPaint = Colour(3, 3, 3, 2);
constexpr std::uint8_t kWhite = Colour(3, 3, 3, 3);
constexpr std::uint8_t kRed = Colour(3, 0, 0, 0);
constexpr std::uint8_t kDarkRed = Colour(2, 0, 0, 0);
constexpr std::uint8_t kYellow = Colour(3, 3, 0, 1);
constexpr std::uint8_t kOrange = Colour(3, 1, 0, 0);
constexpr std::uint8_t kBlue = Colour(0, 1, 3, 0);
constexpr std::uint8_t kGrass = Colour(1, 2, 0, 0);
constexpr std::uint8_t kGrassDark = Colour(0, 2, 0, 0);
constexpr std::uint8_t kGrassLight = Colour(1, 2, 0, 2);
constexpr std::uint8_t kField = Colour(0, 1, 0, 2);
constexpr std::uint8_t kFieldDark = Colour(0, 1, 0, 1);
constexpr std::uint8_t kFieldLight = Colour(0, 2, 0, 0);
constexpr std::uint8_t kLeafDark = Colour(0, 1, 0, 0);
constexpr std::uint8_t kLeaf = Colour(0, 2, 0, 0);
constexpr std::uint8_t kLeafLight = Colour(1, 2, 0, 1);
constexpr std::uint8_t kWater = Colour(0, 1, 2, 1);
constexpr std::uint8_t kWaterDeep = Colour(0, 1, 2, 0);
constexpr std::uint8_t kWave = Colour(1, 2, 3, 1);
constexpr std::uint8_t kSkin = Colour(3, 2, 1, 2);

using Tile = std::uint8_t[kSize][kSize];

// A fixed pseudo-random value 0..255 for a pixel, so the sheet is the same on every run.
int Noise(int x, int y, int seed) {
  // The arithmetic is unsigned so that overflow wraps in a defined way; the shifts and the second
  // multiplication mix the high bits down into the eight that are returned.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2147483647u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<int>((h ^ (h >> 16)) & 255);
}

// The callback is given the pixel's present colour, so returning it unchanged leaves the layer
// below showing.
void ForEach(Tile& t, const std::function<std::uint8_t(int, int, std::uint8_t)>& paint) {
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) t[y][x] = paint(x, y, t[y][x]);
  }
}

// x1 and y1 are exclusive, and nothing is clipped: the rectangle must lie within the tile.
void Rect(Tile& t, int x0, int y0, int x1, int y1, std::uint8_t c) {
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) t[y][x] = c;
  }
}

// A speckled surface: mostly `base`, with some `dark` and `light` pixels.
void Speckle(Tile& t, std::uint8_t base, std::uint8_t dark, std::uint8_t light, int seed,
             int amount) {
  ForEach(t, [&](int x, int y, std::uint8_t) {
    // With an amount of 40, values 0 to 39 turn dark and 216 to 255 light, about 16% of the pixels
    // each.
    const int n = Noise(x, y, seed);
    if (n < amount) return dark;
    if (n > 255 - amount) return light;
    return base;
  });
}

void Asphalt(Tile& t) {
  Speckle(t, kAsphalt, kAsphaltDark, kAsphaltLight, 1, 40);
}

void Grass(Tile& t) {
  Speckle(t, kGrass, kGrassDark, kGrassLight, 2, 45);
  // Short blades: a light pixel over a dark one here and there.
  for (int i = 0; i < 14; ++i) {
    const int x = Noise(i, 0, 3) % kSize;
    // y runs from 1 to 31, so the light pixel at y - 1 stays inside the tile.
    const int y = 1 + Noise(i, 1, 3) % (kSize - 1);
    t[y][x] = kGrassDark;
    t[y - 1][x] = kGrassLight;
  }
}

void Field(Tile& t) {
  Speckle(t, kField, kFieldDark, kFieldLight, 4, 50);
}

void Finish(Tile& t) {
  ForEach(t, [](int x, int y, std::uint8_t) { return ((x / 8 + y / 8) & 1) ? kBlack : kWhite; });
}

void Concrete(Tile& t) {
  ForEach(t, [](int x, int y, std::uint8_t) {
    // The pattern repeats every 16 pixels both ways, so the bricks run on unbroken from one tile
    // to the next.
    const int bx = (x + (y / 8 % 2) * 8) % 16;  // bricks 16 × 8, every other course shifted
    const int by = y % 8;
    if (bx == 15 || by == 7) return kAsphaltDark;
    if (bx == 0 || by == 0) return kConcreteLight;
    return Noise(x, y, 5) < 30 ? kConcreteDark : kConcrete;
  });
}

// Red and white blocks running along x, on a concrete base with a shadow on the lower edge.
void BarrierAlongX(Tile& t) {
  // The bands are tested from the edges inwards: rows 0-2 light, 3-5 and 26-28 plain, 29-31
  // shadow. That leaves rows 6-25 for the blocks, the last of them in a darker shade.
  ForEach(t, [](int x, int y, std::uint8_t) {
    if (y < 3) return kConcreteLight;
    if (y >= 29) return kCharcoal;
    if (y < 6 || y >= 26) return kConcrete;
    const bool red = x % 16 < 8;
    if (y == 25) return red ? kDarkRed : kConcrete;
    return red ? kRed : kWhite;
  });
}

void Transpose(Tile& t) {
  for (int y = 0; y < kSize; ++y) {
    // Only pixels above the diagonal are visited; going over the whole tile would swap each pair
    // twice and change nothing.
    for (int x = y + 1; x < kSize; ++x) std::swap(t[y][x], t[x][y]);
  }
}

void Tyres(Tile& t) {
  Rect(t, 0, 0, kSize, kSize, kAsphaltDark);
  // The four centres are at 8 and 24 on each axis, so circles of radius 7.5 do not touch. Pixels
  // outside the current circle keep their colour, which preserves the tyres already drawn.
  for (int cy = 8; cy < kSize; cy += 16) {
    for (int cx = 8; cx < kSize; cx += 16) {
      ForEach(t, [cx, cy](int x, int y, std::uint8_t c) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        if (d < 2.5) return kAsphaltDark;
        if (d < 4.0) return kNearBlack;
        if (d < 7.5) return (x < cx && y < cy && d > 5.5) ? kDarkGrey : kBlack;
        return c;
      });
    }
  }
}

void Trees(Tile& t) {
  Field(t);
  struct Crown {
    double x, y, r;
  };
  // The crowns are painted in this order, so the two small ones cover the large one where they
  // overlap and cast their shadows on it.
  for (const Crown& crown : {Crown{16, 17, 13.5}, Crown{6, 6, 6}, Crown{27, 27, 5}}) {
    ForEach(t, [&](int x, int y, std::uint8_t c) {
      const double dx = x + 0.5 - crown.x;
      const double dy = y + 0.5 - crown.y;
      const double d = std::hypot(dx, dy);
      if (d >= crown.r) {
        // The shadow falls to the lower right.
        if (std::hypot(dx - 2, dy - 2) < crown.r) return kFieldDark;
        return c;
      }
      // This runs from about -1.4 to 1.4. At 0.5 a pixel scores 30 plus a noise of 0 to 39, so it
      // is lightest only when the noise exceeds 25; the noise thus roughens the edges between the
      // shades.
      const double light = (-dx - dy) / crown.r;  // towards the upper left
      const int n = Noise(x, y, 6) % 40;
      if (d > crown.r - 1.2) return kLeafDark;
      if (light * 60 + n > 55) return kLeafLight;
      if (light * 60 + n > 5) return kLeaf;
      return kLeafDark;
    });
  }
}

void Water(Tile& t) {
  Speckle(t, kWater, kWaterDeep, kWater, 7, 50);
  // Four wave crests of nine pixels, every other one shifted by 14; the two end pixels sit one
  // lower than the rest, which gives the arch.
  for (int row = 0; row < 4; ++row) {
    const int y0 = 4 + row * 8;
    const int x0 = (row % 2) * 14 + 3;
    for (int i = 0; i < 9; ++i) {
      const int x = (x0 + i) % kSize;
      const int y = y0 - (i == 0 || i == 8 ? 0 : 1);
      t[y][x] = kWave;
    }
  }
}

void Grandstand(Tile& t) {
  constexpr std::uint8_t kCrowd[] = {kRed, kBlue, kYellow, kWhite, kSkin, kOrange, kSkin};
  ForEach(t, [&](int x, int y, std::uint8_t) {
    if (y % 4 == 3) return kConcreteDark;  // the step below each row of seats
    const int seat = x / 3;
    // The noise is taken per seat rather than per pixel, so a seat's 2 × 3 pixels share one
    // colour.
    const int n = Noise(seat, y / 4, 8);
    if (x % 3 == 2) return kConcrete;
    return kCrowd[n % 7];
  });
}

// Asphalt with two chevrons pointing along (dx, dy).
void Boost(Tile& t, int dx, int dy) {
  Asphalt(t);
  // Dividing by the length gives diagonal headings the same size of chevron as straight ones.
  const double length = std::hypot(dx, dy);
  const double ux = dx / length;
  const double uy = dy / length;
  // u is the distance from the tile's centre along the heading and v the distance to the side.
  // Each chevron is 7 thick along u and falls back by 1.5 for every pixel of v: the first covers u
  // from -4 to 3 on the axis, but -16 to -9 at v = 8. `grow` widens it on all sides.
  auto inside = [&](int x, int y, double grow) {
    const double px = x + 0.5 - 16;
    const double py = y + 0.5 - 16;
    const double u = px * ux + py * uy;
    const double v = std::abs(-px * uy + py * ux);
    if (v > 8 + grow) return false;
    for (double tip : {3.0, 14.0}) {
      const double arm = tip - 1.5 * v;
      if (u <= arm + grow && u > arm - 7 - grow) return true;
    }
    return false;
  };
  ForEach(t, [&](int x, int y, std::uint8_t c) {
    // The exact shape is tested first, so orange is left only for the 1.2-pixel rim around it.
    if (inside(x, y, 0)) return kYellow;
    if (inside(x, y, 1.2)) return kOrange;
    return c;
  });
}

// These numbers must agree with the tile column of CourseLegend. The default case indexes an
// eight-entry table with number - 10, so a new tile outside 10..17 needs a case of its own.
void Paint(Tile& t, int number) {
  switch (number) {
    case 0:
      Grass(t);
      break;
    case 1:
      Finish(t);
      break;
    case 2:
      Asphalt(t);
      break;
    case 3:
      Concrete(t);
      break;
    case 4:
      Asphalt(t);
      Rect(t, 8, 15, 24, 17, kPaint);
      break;
    case 5:
      Asphalt(t);
      Rect(t, 15, 8, 17, 24, kPaint);
      break;
    case 6:  // a starting-grid box open towards the finish line on the right
      Asphalt(t);
      Rect(t, 5, 4, 26, 6, kPaint);
      Rect(t, 5, 26, 26, 28, kPaint);
      Rect(t, 5, 4, 7, 28, kPaint);
      break;
    case 7:
      Asphalt(t);
      ForEach(t, [](int x, int y, std::uint8_t c) {
        for (int offset : {9, 19}) {
          const double centre = offset + 4 * std::sin((x + y) / 9.0);
          // Each mark drifts down by 0.2 pixels per column on top of its sine wave; the noise test
          // leaves out about one pixel in six, so the asphalt shows through.
          if (std::abs(y - centre - x * 0.2) < 1.6 && Noise(x, y, 9) > 40) return kNearBlack;
        }
        return c;
      });
      break;
    case 8:  // checkpoint reset: a blue and white dashed line across the road
      Asphalt(t);
      ForEach(t, [](int x, int y, std::uint8_t c) {
        if (x < 13 || x > 18) return c;
        return (y / 4) % 2 ? kBlue : kWhite;
      });
      break;
    case 9:  // checkpoint: a yellow timing line edged in black
      Asphalt(t);
      // The yellow goes over the black and is one pixel narrower on each side, so the order of the
      // two calls makes the edging.
      Rect(t, 11, 0, 21, kSize, kBlack);
      Rect(t, 12, 0, 20, kSize, kYellow);
      break;
    case 18:
      BarrierAlongX(t);
      break;
    case 19:
      BarrierAlongX(t);
      Transpose(t);
      break;
    case 20:
      Tyres(t);
      break;
    case 21:
      Trees(t);
      break;
    case 22:
      Water(t);
      break;
    case 23:
      Grandstand(t);
      break;
    case 24:
      Field(t);
      break;
    default: {  // 10..17: boost strips for headings 1..8
      constexpr int kStep[8][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                   {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
      const int heading = number - 10;
      Boost(t, kStep[heading][0], kStep[heading][1]);
      break;
    }
  }
}
}  // namespace

Picture8 PaintTileSheet() {
  Picture8 sheet;
  sheet.width = kTileSheetColumns * kSize;
  // Rounds up to whole rows of tiles: (25 + 4) / 5 gives 5, so the sheet is 160 × 160.
  sheet.height = (kTileSheetTiles + kTileSheetColumns - 1) / kTileSheetColumns * kSize;
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height), kBlack);
  sheet.colours = TGW::GeneratedColours();
  for (int n = 0; n < kTileSheetTiles; ++n) {
    Tile tile = {};
    Paint(tile, n);
    // Tile 13 goes to column 3 and row 2, so left is 96 and top is 64.
    const int left = n % kTileSheetColumns * kSize;
    const int top = n / kTileSheetColumns * kSize;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        sheet.pixels[static_cast<std::size_t>((top + y) * sheet.width + left + x)] = tile[y][x];
      }
    }
  }
  return sheet;
}
