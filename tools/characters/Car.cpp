/*
 * Paints the car as a stack of flat shapes, back layer first, each covering part of what was
 * painted before. The shapes are given in the car's own frame, with its centre at the origin, the
 * nose at positive x and the two sides at positive and negative y. DrawCar passes each one through
 * Placed onto the canvas, so the order of the calls decides what stays visible.
 */
#include "tools/characters/Car.h"

#include <cmath>

namespace {
constexpr int kOutline = EngineNumber(0, 0, 0, 1);    // (31, 31, 31), the darkest grey
constexpr int kTyre = EngineNumber(0, 0, 0, 2);       // (47, 47, 47)
constexpr int kBodyDark = EngineNumber(3, 0, 0, 0);   // (207, 15, 15)
constexpr int kBody = EngineNumber(3, 0, 0, 1);       // (223, 31, 31)
constexpr int kBodyLight = EngineNumber(3, 0, 0, 2);  // (239, 47, 47)
constexpr int kStripe = EngineNumber(3, 3, 3, 3);     // white
constexpr int kGlass = EngineNumber(1, 2, 3, 0);      // (79, 143, 207)
constexpr int kGlassDark = EngineNumber(0, 1, 2, 1);  // (31, 95, 159)
constexpr int kLamp = EngineNumber(3, 3, 0, 3);       // (255, 255, 63)
constexpr int kRearLamp = EngineNumber(2, 0, 0, 0);   // (143, 15, 15)

// Takes two opposite corners where RoundRect wants a centre and half sizes: (-10.5, -7.2) to
// (-5.5, 7.2) becomes centre (-8, 0) with halves 2.5 and 7.2.
Inside Box(float u0, float v0, float u1, float v1, float radius) {
  return RoundRect((u0 + u1) / 2, (v0 + v1) / 2, (u1 - u0) / 2, (v1 - v0) / 2, radius);
}
}  // namespace

void DrawCar(Canvas& canvas, float cx, float cy, float angle, float scale) {
  auto paint = [&](const Inside& local, int colour) {
    canvas.Fill(Placed(local, cx, cy, angle, scale), Solid(EngineColour(colour)));
  };
  // The body narrows towards the nose.
  const Inside body = Polygon({{-12.5f, -5.8f},
                               {-11.5f, -6.2f},
                               {6.0f, -6.0f},
                               {11.0f, -4.8f},
                               {12.8f, -3.0f},
                               {12.8f, 3.0f},
                               {11.0f, 4.8f},
                               {6.0f, 6.0f},
                               {-11.5f, 6.2f},
                               {-12.5f, 5.8f}});
  // Each box spans the whole width; the body, painted later, hides the middle, so a rear wheel
  // shows only from about 6.2 to 7.2 on either side.
  const Inside tyres =
      Union(Union(Box(-10.5f, -7.2f, -5.5f, 7.2f, 1.2f), Box(5.0f, -7.0f, 9.5f, 7.0f, 1.2f)),
            Box(-13.2f, -6.8f, -11.2f, 6.8f, 0.6f));  // with the rear wing
  // The shape grows before Placed scales it, so 1 / scale units come out as one canvas pixel: at
  // scale 5, 0.2 × 5 = 1.
  paint(Grown(Union(body, tyres), 1.0f / scale), kOutline);
  paint(tyres, kTyre);
  paint(body, kBodyDark);
  // Set in from the body's edge, so that a rim of kBodyDark stays visible around it.
  paint(Polygon({{-11.5f, -5.0f},
                 {6.0f, -5.0f},
                 {10.5f, -3.8f},
                 {12.0f, -2.2f},
                 {12.0f, 2.2f},
                 {10.5f, 3.8f},
                 {6.0f, 5.0f},
                 {-11.5f, 5.0f}}),
        kBody);
  paint(Box(-11.0f, -3.0f, 11.8f, 3.0f, 2.0f), kBodyLight);
  // A stripe along the car, under the windows.
  paint(Box(-13.0f, -1.3f, 12.8f, 1.3f, 0.0f), kStripe);
  paint(Polygon({{0.5f, -4.6f}, {4.8f, -3.8f}, {4.8f, 3.8f}, {0.5f, 4.6f}}), kGlass);
  paint(Polygon({{-8.0f, -3.8f}, {-5.5f, -4.2f}, {-5.5f, 4.2f}, {-8.0f, 3.8f}}), kGlassDark);
  // Lamps.
  paint(Box(11.2f, -4.6f, 12.6f, -2.6f, 0.4f), kLamp);
  paint(Box(11.2f, 2.6f, 12.6f, 4.6f, 0.4f), kLamp);
  paint(Box(-12.6f, -5.4f, -11.6f, -3.4f, 0.2f), kRearLamp);
  paint(Box(-12.6f, 3.4f, -11.6f, 5.4f, 0.2f), kRearLamp);
}
