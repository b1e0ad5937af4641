// Makes the game's character pictures: the title, the car in its eight headings, the two start
// signs and the two ending captions, as 8-bit bitmaps in the engine's generated colours.
//
//   velmorta_make_characters DIR    writes DIR/title001.bmp, DIR/macine001.bmp ... 008, and so on,
//                                   and the English copies of the pictures with Japanese words:
//                                   DIR/en/title001.bmp, tim001.bmp and tim002.bmp
#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/characters/Canvas.h"
#include "tools/characters/Car.h"
#include "tools/characters/Text.h"

namespace {
constexpr float kPi = 3.14159265358979f;

// Colours, as engine colour numbers.
constexpr int kWhite = EngineNumber(3, 3, 3, 3);
constexpr int kAsphalt = 213;  // (128, 128, 128)
constexpr int kKerbRed = EngineNumber(3, 0, 0, 1);
constexpr int kNavy = EngineNumber(0, 0, 1, 0);
constexpr int kNavyLight = EngineNumber(0, 0, 1, 1);
constexpr int kBlue = EngineNumber(0, 1, 2, 0);
constexpr int kDeepBlue = EngineNumber(0, 0, 2, 0);
constexpr int kSky = EngineNumber(1, 2, 3, 0);
constexpr int kGold = EngineNumber(3, 2, 0, 2);
constexpr int kPaleYellow = EngineNumber(3, 3, 1, 3);
constexpr int kYellow = EngineNumber(3, 3, 0, 3);
constexpr int kOrange = EngineNumber(3, 1, 0, 2);
constexpr int kMaroon = EngineNumber(1, 0, 0, 0);
constexpr int kPaleGreen = EngineNumber(2, 3, 1, 3);
constexpr int kGreen = EngineNumber(1, 3, 0, 3);
constexpr int kDeepGreen = EngineNumber(0, 3, 0, 2);
constexpr int kForest = EngineNumber(0, 1, 0, 0);
constexpr int kPaleCyan = EngineNumber(2, 3, 3, 3);

// The words of the pictures in one language.
struct Words {
  const char* subtitle;  // the title's
  const char* prompt;
  const char* record_line;  // the new record's caption: a small line above the big one
  const char* record;
  const char* finish_line;
  const char* finish;
};
constexpr Words kJapanese{
    "3周タイムアタック", "Z か スペースキーでスタート", "NEW RECORD", "新記録！", "FINISH",
    "ゴール！"};
constexpr Words kEnglish{"3-Lap Time Attack", "Press Z or Space to start",
                         "BEST TIME",         "NEW RECORD!",
                         "3 LAPS DONE",       "FINISH!"};

ColourAt Colour(int number) {
  return Solid(EngineColour(number));
}

bool Save(const Canvas& canvas, const std::string& path) {
  if (WriteBmp8(path, canvas.ToBitmap())) return true;
  std::fprintf(stderr, "velmorta_make_characters: cannot write %s\n", path.c_str());
  return false;
}

// A rounded plate with a border, filling the canvas; its corners stay transparent.
void Plate(Canvas& canvas, int border, const ColourAt& border_colour, const ColourAt& inside,
           float radius) {
  const float cx = static_cast<float>(canvas.Width()) / 2;
  const float cy = static_cast<float>(canvas.Height()) / 2;
  canvas.Fill(RoundRect(cx, cy, cx - 1, cy - 1, radius), border_colour);
  const auto b = static_cast<float>(border);
  canvas.Fill(RoundRect(cx, cy, cx - 1 - b, cy - 1 - b, radius - b), inside);
}

// The style's size, made smaller where the text would be wider than `width`.
TextStyle Fitted(const TextMaskRenderer& text, const std::string& utf8, TextStyle style,
                 int width) {
  while (style.pixels > 8 &&
         text.Render(utf8, style.pixels, style.bold, 0).width + 2 * (style.outline + style.shadow) >
             width) {
    --style.pixels;
  }
  return style;
}

Canvas Title(const TextMaskRenderer& text, const Words& words) {
  Canvas canvas(352, 336);
  Plate(canvas, 4, Colour(kGold), VerticalGradient({kNavy, kNavyLight, kBlue}, 0, 336), 16);

  TextStyle logo;
  logo.pixels = 76;
  logo.fill = VerticalGradient({kPaleYellow, kYellow, kGold, kOrange}, 30, 100);
  logo.outline = 3;
  logo.outline_colour = Colour(kMaroon);
  logo.shadow = 4;
  DrawText(canvas, text, "Velmorta", 176, 18, logo);

  TextStyle subtitle;
  subtitle.pixels = 20;
  subtitle.fill = Colour(kPaleCyan);
  DrawText(canvas, text, words.subtitle, 176, 112, subtitle);

  // A stretch of road with kerbs, a dashed centre line and the car on it.
  const int road_top = 150, road_bottom = 256;
  canvas.FillRect(5, road_top, 347, road_bottom, Colour(kAsphalt));
  for (int x = 5; x < 347; x += 16) {
    const int colour = ((x - 5) / 16) % 2 == 0 ? kKerbRed : kWhite;
    canvas.FillRect(x, road_top, std::min(x + 16, 347), road_top + 6, Colour(colour));
    canvas.FillRect(x, road_bottom - 6, std::min(x + 16, 347), road_bottom, Colour(colour));
  }
  const int middle = (road_top + road_bottom) / 2;
  for (int x = 11; x < 347; x += 40) {
    canvas.FillRect(x, middle - 2, std::min(x + 20, 347), middle + 2, Colour(kWhite));
  }
  for (int k = 0; k < 4; ++k) {  // speed lines behind the car
    const float y = static_cast<float>(middle) - 24 + 16 * static_cast<float>(k);
    canvas.Fill(RoundRect(62 - 8 * static_cast<float>(k % 2), y, 26, 1.5f, 1.5f), Colour(kSky));
  }
  DrawCar(canvas, 196, static_cast<float>(middle), 0, 5);

  TextStyle prompt;
  prompt.pixels = 24;
  prompt.outline = 2;
  prompt.outline_colour = Colour(kNavy);
  DrawText(canvas, text, words.prompt, 176, 282, Fitted(text, words.prompt, prompt, 330));
  return canvas;
}

Canvas CarHeading(int direction) {
  Canvas canvas(32, 32);
  DrawCar(canvas, 16, 16, static_cast<float>(direction - 1) * kPi / 4, 1);
  return canvas;
}

// "Ready", drawn blended additively over the course: the plate turns what lies under it blue,
// the letters yellow, so they stand apart on grass and on asphalt alike.
Canvas ReadySign(const TextMaskRenderer& text) {
  Canvas canvas(208, 84);
  Plate(canvas, 3, Colour(kSky), Colour(kDeepBlue), 14);
  TextStyle letters;
  letters.pixels = 60;
  letters.fill = Colour(kYellow);
  DrawText(canvas, text, "Ready", 104, 6, letters);
  return canvas;
}

Canvas GoSign(const TextMaskRenderer& text) {
  Canvas canvas(176, 104);
  TextStyle letters;
  letters.pixels = 88;
  letters.fill = VerticalGradient({kPaleGreen, kGreen, kDeepGreen}, 14, 90);
  letters.outline = 4;
  letters.outline_colour = Colour(kForest);
  letters.shadow = 3;
  DrawText(canvas, text, "GO!", 86, 6, letters);
  return canvas;
}

Canvas Caption(const TextMaskRenderer& text, const std::string& caption, const std::string& english,
               const ColourAt& fill, int outline_colour, int border_colour) {
  Canvas canvas(272, 112);
  Plate(canvas, 4, Colour(border_colour), VerticalGradient({kNavy, kNavyLight}, 0, 112), 14);
  TextStyle small;
  small.pixels = 18;
  small.fill = Colour(kPaleCyan);
  DrawText(canvas, text, english, 136, 10, small);
  TextStyle big;
  big.pixels = 56;
  big.fill = fill;
  big.outline = 3;
  big.outline_colour = Colour(outline_colour);
  big.shadow = 3;
  DrawText(canvas, text, caption, 136, 38, Fitted(text, caption, big, 248));
  return canvas;
}
// The pictures that hold words, in the folder (made when missing).
bool SaveWords(const TextMaskRenderer& text, const Words& words, const std::string& dir) {
  ::mkdir(dir.c_str(), 0777);
  bool ok = Save(Title(text, words), dir + "title001.bmp");
  ok = Save(Caption(text, words.record, words.record_line,
                    VerticalGradient({kPaleYellow, kYellow, kGold}, 44, 96), kMaroon, kGold),
            dir + "tim001.bmp") &&
       ok;
  ok = Save(Caption(text, words.finish, words.finish_line,
                    VerticalGradient({kWhite, kPaleCyan}, 44, 96), kBlue, kSky),
            dir + "tim002.bmp") &&
       ok;
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmorta_make_characters DIR\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const TextMaskRenderer text;
  bool ok = SaveWords(text, kJapanese, dir);
  for (int direction = 1; direction <= 8; ++direction) {
    char name[32];
    std::snprintf(name, sizeof name, "macine%03d.bmp", direction);
    ok = Save(CarHeading(direction), dir + name) && ok;
  }
  ok = Save(ReadySign(text), dir + "ready001.bmp") && ok;
  ok = Save(GoSign(text), dir + "ready002.bmp") && ok;
  ok = SaveWords(text, kEnglish, dir + "en/") && ok;
  return ok ? 0 : 1;
}
