/*
 * Draws anti-aliased shapes and masks on a float canvas and turns the result into an 8-bit
 * picture. A shape is a function telling whether a point is inside, so shapes combine by wrapping
 * one another, and a colour is a function of the canvas pixel. Fill and Paint work out a coverage
 * for each pixel and hand it to Blend, which lays the colour over what is there, so the order of
 * the calls decides what ends up on top. ToBitmap comes last and picks a palette entry for each
 * pixel.
 */
#include "tools/characters/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/TGameB.h"

namespace {
constexpr int kSamples = 4;  // per pixel side

// 4 × 4 ordered-dither thresholds, 0..15.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Starts at 1 because index 0 is the transparent key in ToBitmap. On a tie the lowest index wins,
// and squared distances are enough for comparing.
int NearestEngineColour(Rgb c) {
  int best = 1;
  float best_distance = 1e30f;
  for (int i = 1; i < 256; ++i) {
    const Rgb e = EngineColour(i);
    const float d =
        (e.r - c.r) * (e.r - c.r) + (e.g - c.g) * (e.g - c.g) + (e.b - c.b) * (e.b - c.b);
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}
}  // namespace

Rgb EngineColour(int i) {
  const PaletteEntry e = TGW::GeneratedColour(i);
  return Rgb{static_cast<float>(e.red), static_cast<float>(e.green), static_cast<float>(e.blue)};
}

ColourAt Solid(Rgb colour) {
  return [colour](int, int) { return colour; };
}

// Stops are palette indices, at least two, and bottom must differ from top. With three stops from
// 0 to 8, row 2 gives t = 0.3125 and at = 0.625: columns whose threshold is below 0.625 take stop
// 1, the others stop 0.
ColourAt VerticalGradient(const std::vector<int>& stops, float top, float bottom) {
  return [stops, top, bottom](int x, int y) {
    const float t = std::clamp((static_cast<float>(y) + 0.5f - top) / (bottom - top), 0.0f, 1.0f);
    const float at = t * static_cast<float>(stops.size() - 1);
    // At t = 1 this stays one short of the last stop, so low + 1 remains a valid index and the
    // fraction becomes 1.
    const int low = std::min(static_cast<int>(at), static_cast<int>(stops.size()) - 2);
    const float fraction = at - static_cast<float>(low);
    // The half keeps thresholds between 1/32 and 31/32, so a fraction of 0 never takes the next
    // stop and 1 always does.
    const float threshold = (static_cast<float>(kBayer[y & 3][x & 3]) + 0.5f) / 16.0f;
    return EngineColour(stops[static_cast<std::size_t>(fraction > threshold ? low + 1 : low)]);
  };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      red_(static_cast<std::size_t>(width * height)),
      green_(red_.size()),
      blue_(red_.size()),
      alpha_(red_.size()) {}

// Colours are stored multiplied by their coverage. Two layers of 0.5 leave an alpha of 0.5, then
// 0.75. The position is not checked here; callers clip first.
void Canvas::Blend(int x, int y, float coverage, Rgb colour) {
  const auto i = static_cast<std::size_t>(y * width_ + x);
  const float keep = 1.0f - coverage;
  red_[i] = red_[i] * keep + colour.r * coverage;
  green_[i] = green_[i] * keep + colour.g * coverage;
  blue_[i] = blue_[i] * keep + colour.b * coverage;
  alpha_[i] = alpha_[i] * keep + coverage;
}

// The box excludes x1 and y1 and also limits the drawing: parts of the shape outside it are left
// out.
void Canvas::Fill(const Inside& inside, const ColourAt& colour, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples;
          const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples;
          if (inside(px, py)) ++hits;
        }
      }
      // Eight of the 16 samples inside give a coverage of 0.5.
      if (hits > 0) Blend(x, y, static_cast<float>(hits) / (kSamples * kSamples), colour(x, y));
    }
  }
}

// The colour is asked for at canvas coordinates, so a gradient runs on unbroken across masks
// placed side by side.
void Canvas::Paint(const Mask& mask, int x, int y, const ColourAt& colour) {
  for (int my = 0; my < mask.height; ++my) {
    for (int mx = 0; mx < mask.width; ++mx) {
      const int cx = x + mx;
      const int cy = y + my;
      const std::uint8_t a = mask.alpha[static_cast<std::size_t>(my * mask.width + mx)];
      if (a == 0 || cx < 0 || cy < 0 || cx >= width_ || cy >= height_) continue;
      Blend(cx, cy, static_cast<float>(a) / 255.0f, colour(cx, cy));
    }
  }
}

Picture8 Canvas::ToBitmap() const {
  Picture8 picture;
  picture.width = width_;
  picture.height = height_;
  picture.colours = TGW::GeneratedColours();
  picture.colours[0] = PaletteEntry{255, 0, 255, 0};  // the key; never drawn
  picture.pixels.resize(red_.size());
  for (std::size_t i = 0; i < red_.size(); ++i) {
    // A palette has no partial transparency, so pixels under half coverage become the key. For the
    // rest, dividing by alpha restores the colour: 127.5 at alpha 0.5 is 255 again.
    const float a = alpha_[i];
    picture.pixels[i] = a < 0.5f ? 0
                                 : static_cast<std::uint8_t>(NearestEngineColour(
                                       Rgb{red_[i] / a, green_[i] / a, blue_[i] / a}));
  }
  return picture;
}

Inside RoundRect(float cx, float cy, float half_width, float half_height, float radius) {
  return [=](float x, float y) {
    const float dx = std::max(std::fabs(x - cx) - (half_width - radius), 0.0f);
    const float dy = std::max(std::fabs(y - cy) - (half_height - radius), 0.0f);
    return std::fabs(x - cx) <= half_width && std::fabs(y - cy) <= half_height &&
           dx * dx + dy * dy <= radius * radius;
  };
}

Inside Ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    const float u = (x - cx) / rx;
    const float v = (y - cy) / ry;
    return u * u + v * v <= 1.0f;
  };
}

// Even-odd rule: each edge crossed to the right of the point flips the answer. Comparing with > on
// both ends skips level edges, which would divide by zero, and counts a shared corner once.
Inside Polygon(std::vector<std::pair<float, float>> points) {
  return [points = std::move(points)](float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const auto [xi, yi] = points[i];
      const auto [xj, yj] = points[j];
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
  };
}

Inside Union(Inside a, Inside b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) || b(x, y); };
}

// Moves the point back into the shape's own coordinates instead of moving the shape, so scale must
// not be zero. With cx = 10, scale 2 and no rotation, x = 14 asks the shape about 2.
Inside Placed(Inside local, float cx, float cy, float angle, float scale) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return [=, local = std::move(local)](float x, float y) {
    const float dx = (x - cx) / scale;
    const float dy = (y - cy) / scale;
    return local(dx * c + dy * s, -dx * s + dy * c);
  };
}

// Looks in 16 directions, 22.5 degrees apart, at exactly the given distance, so one sample can
// cost 17 calls of the shape.
Inside Grown(Inside shape, float by) {
  return [shape = std::move(shape), by](float x, float y) {
    if (shape(x, y)) return true;
    for (int k = 0; k < 16; ++k) {
      const float a = static_cast<float>(k) * 3.14159265f / 8.0f;
      if (shape(x + by * std::cos(a), y + by * std::sin(a))) return true;
    }
    return false;
  };
}
