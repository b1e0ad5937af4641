// A drawing surface for the character pictures: shapes and text masks are painted with
// coverage measured on sub-pixel samples, and the result is turned into an 8-bit bitmap whose
// colours are those of the engine's generated palette, with colour-table index 0 as the
// transparent key (the colour of the top-left pixel).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/lib/BmpWriter.h"

struct Rgb {
  float r = 0, g = 0, b = 0;
};

// The engine colour of number i, as a drawing colour.
Rgb EngineColour(int i);
// The number of the engine colour whose channels are level × 64 + step × 16 + 15 (levels and
// step 0..3); the four replaced greys excepted.
constexpr int EngineNumber(int red, int green, int blue, int step) {
  return red + 4 * green + 16 * blue + 64 * step;
}

// Where a shape is: a test of a point in picture coordinates (pixel centres at .5).
using Inside = std::function<bool(float x, float y)>;
// The colour a fill has at a pixel.
using ColourAt = std::function<Rgb(int x, int y)>;

ColourAt Solid(Rgb colour);
// A vertical blend through the engine colours `stops` from row `top` to row `bottom`, spread
// over neighbouring pixels by an ordered dither so that every pixel keeps an engine colour.
ColourAt VerticalGradient(const std::vector<int>& stops, float top, float bottom);

struct Mask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> alpha;  // width × height, top row first
};

class Canvas {
 public:
  Canvas(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Paints the shape within the pixel box [x0, x1) × [y0, y1).
  void Fill(const Inside& inside, const ColourAt& colour, int x0, int y0, int x1, int y1);
  void Fill(const Inside& inside, const ColourAt& colour) {
    Fill(inside, colour, 0, 0, width_, height_);
  }
  void FillRect(int x0, int y0, int x1, int y1, const ColourAt& colour) {
    Fill([](float, float) { return true; }, colour, x0, y0, x1, y1);
  }
  // Paints the mask with its top-left corner at (x, y).
  void Paint(const Mask& mask, int x, int y, const ColourAt& colour);

  // Pixels covered at least half are opaque, in the nearest engine colour (never number 0,
  // which the loader would turn into grey); the others are transparent.
  Picture8 ToBitmap() const;

 private:
  void Blend(int x, int y, float coverage, Rgb colour);

  int width_, height_;
  std::vector<float> red_, green_, blue_, alpha_;  // premultiplied
};

// Shapes.
Inside RoundRect(float cx, float cy, float half_width, float half_height, float radius);
Inside Ellipse(float cx, float cy, float rx, float ry);
Inside Polygon(std::vector<std::pair<float, float>> points);
Inside Union(Inside a, Inside b);
// The shape turned by `angle` (radians, clockwise on screen) and scaled about (cx, cy): `local`
// is given in a frame whose origin is (cx, cy).
Inside Placed(Inside local, float cx, float cy, float angle, float scale);
// The shape grown by `by` pixels in every direction (tested at a ring of points).
Inside Grown(Inside shape, float by);
