// Every text of the dialogs and message boxes, English and Japanese, stands whole in its control
// at scale 1 and 2: drawn with the installed font by the code that draws the boxes, its ink stays
// inside a button's focus frame, inside a label's designed width, and a message box grows until
// each line's ink ends short of its right edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProductName.h"
#include "platform/sdl/SdlDraw.h"
#include "platform/sdl/SdlMessageBox.h"
#include "platform/sdl/SdlWidgets.h"
#include "platform/text/Language.h"

namespace {
constexpr TColor kInk = RGBColor(255, 0, 0);
// Designed pixels a line's ink keeps clear of the box's right edge.
constexpr int kEdgeMargin = 6;

struct Control {
  const char* where;
  const char* caption;  // a message id of the catalogue, or a text shown as it stands
  int width;
  int height;
};

// The buttons of the message boxes and the dialogs, at their designed sizes.
const Control kButtons[] = {
    {"message box Yes", "はい(&Y)", 75, 23},
    {"message box No", "いいえ(&N)", 75, 23},
    {"message box Cancel", "キャンセル", 75, 23},
    {"message box OK", "OK", 75, 23},
    {"About box OK", "OK", 82, 21},
    {"Readme dialog OK", "OK", 75, 25},
};

// The first and one past the last column holding ink; {0, 0} when there is none.
std::pair<int, int> InkColumns(SDL_Surface* surface) {
  int first = surface->w;
  int last = -1;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(row[x], surface->format, &r, &g, &b);
      // Red over the grey face, antialiased edges too.
      if (r > g + 40) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  SDL_UnlockSurface(surface);
  return last < 0 ? std::pair{0, 0} : std::pair{first, last + 1};
}

SurfaceHandle FaceSurface(int width, int height) {
  SurfaceHandle surface(
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  FillRect(surface.get(), SDL_Rect{0, 0, width, height}, clBtnFace);
  return surface;
}

// The message ids of the catalogue's source, in the order it holds them.
std::vector<std::string> CatalogueIds() {
  std::ifstream po(VELMORTA_SOURCE_DIR "/po/en.po");
  std::vector<std::string> ids;
  for (std::string line; std::getline(po, line);) {
    if (line.rfind("msgid \"", 0) != 0) continue;
    const std::string quoted = line.substr(7, line.size() - 8);
    std::string id;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
      if (quoted[i] == '\\' && i + 1 < quoted.size()) {
        const char c = quoted[++i];
        id += c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c;
      } else {
        id += quoted[i];
      }
    }
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

class EnglishBoxTextsTest : public ::testing::TestWithParam<Language> {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
  void SetUp() override {
    ASSERT_EQ(UseLanguage(GetParam(), kProgramName, VELMORTA_LOCALE_DIR), GetParam());
    ASSERT_TRUE(renderer_.UiFont()) << "no font covering Japanese is installed";
  }
  void TearDown() override { UseLanguage(Language::Japanese, kProgramName, ""); }

  TextRenderer renderer_;
};

TEST_P(EnglishBoxTextsTest, EveryButtonCaptionStaysInsideItsFocusFrame) {
  for (const int scale : {1, 2}) {
    const TextFace font = renderer_.UiFont();
    const TextFace large = renderer_.UiFont(scale);
    for (const Control& button : kButtons) {
      const std::string caption = Tr(button.caption);
      SurfaceHandle surface = FaceSurface(button.width * scale, button.height * scale);
      DrawPushButton(surface.get(), SDL_Rect{0, 0, button.width, button.height}, font,
                     ParseAccessCaption(caption), kInk, PushButtonLook{}, &large, scale);
      const auto [first, end] = InkColumns(surface.get());
      // The focus frame runs 4 px inside the button; the caption keeps a pixel from it.
      EXPECT_LT(first, end) << button.where << ": nothing drawn";
      EXPECT_GE(first, 5 * scale) << button.where << " \"" << caption << "\" at scale " << scale;
      EXPECT_LE(end, (button.width - 5) * scale)
          << button.where << " \"" << caption << "\" at scale " << scale;
    }
  }
}

TEST_P(EnglishBoxTextsTest, TheAboutBoxNameFitsItsLabel) {
  const int label_width = 160;
  for (const int scale : {1, 2}) {
    const TextFace font = renderer_.UiFont();
    const TextFace large = renderer_.UiFont(scale);
    // Wider than the label, to see ink past it.
    SurfaceHandle surface = FaceSurface(2 * label_width * scale, 13 * scale);
    TextRenderer::DrawCaption(surface.get(), font, ParseAccessCaption(kProductName), 0, 0, kInk,
                              &large, scale);
    const auto [first, end] = InkColumns(surface.get());
    EXPECT_LT(first, end);
    EXPECT_LE(end, label_width * scale) << "at scale " << scale;
  }
}

TEST_P(EnglishBoxTextsTest, AMessageBoxGrowsToHoldEveryLineOfEveryText) {
  const std::vector<std::string> ids = CatalogueIds();
  ASSERT_GT(ids.size(), 40u) << "the catalogue's source was not read";
  const TextFace font = renderer_.UiFont();
  for (const int scale : {1, 2}) {
    const TextFace large = renderer_.UiFont(scale);
    for (const std::string& id : ids) {
      const std::vector<std::string> lines = SplitMessageLines(Tr(id));
      // One button gives the narrowest box, the one that has to grow for its text alone.
      const MessageBoxLayout layout = LayOutMessageBox(lines, 1, font);
      int y = 0;
      for (const std::string& line : lines) {
        // Twice the box's width, to see ink past its edge.
        SurfaceHandle surface = FaceSurface(2 * layout.width * scale, layout.line_height * scale);
        TextRenderer::DrawCaption(surface.get(), font, AccessCaption{line},
                                  layout.text_origin.x * scale, 0, kInk, &large, scale);
        y += layout.line_height;
        const auto [first, end] = InkColumns(surface.get());
        if (first == end) continue;  // blank
        EXPECT_GE(first, layout.text_origin.x * scale) << line;
        EXPECT_LE(end, (layout.width - kEdgeMargin) * scale)
            << "\"" << line << "\" at scale " << scale << " in a box " << layout.width
            << " px wide";
      }
      // The text ends above the buttons.
      EXPECT_LE(layout.text_origin.y + y, layout.buttons.front().y) << id;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, EnglishBoxTextsTest,
                         ::testing::Values(Language::Japanese, Language::English),
                         [](const auto& info) { return std::string(LanguageCode(info.param)); });
}  // namespace
