// Fixtures for the character-bank and display-list tests: pictures drawn as text and written as
// 8-bit bitmaps into a fresh temporary folder, and a small game window to draw them into.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/TGameB.h"
#include "engine/TSPRT.h"
#include "platform/fake/FakeBackend.h"
#include "tests/TempDir.h"
#include "tools/lib/BmpWriter.h"

// Letters of the pictures and the colour-table index each stands for. The colour table is the
// engine's generated palette, so at dither 0 a pixel of index i lands on frame index i.
inline const std::map<char, std::uint8_t>& Legend() {
  static const std::map<char, std::uint8_t> legend = {
      {'.', 0}, {'a', 5}, {'b', 6}, {'c', 7}, {'d', 8}, {'e', 9}, {'f', 10}, {'k', 11}, {'x', 85}};
  return legend;
}

// The generated colour of an engine colour number, as a control colour: a window of that colour
// clears its frame to that number.
inline TColor GeneratedTColor(std::uint8_t number) {
  const PaletteEntry c = TGW::GeneratedColour(number);
  return RGBColor(c.red, c.green, c.blue);
}

// A picture written as rows of legend letters, top row first.
inline Picture8 Picture(const std::vector<std::string>& rows) {
  Picture8 picture;
  picture.height = static_cast<int>(rows.size());
  picture.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& row : rows) {
    for (char c : row) picture.pixels.push_back(Legend().at(c));
  }
  picture.colours = TGW::GeneratedColours();
  return picture;
}

// Decodes character `number` of the bank back into a picture of frame indices (0 transparent),
// the size of its box.
inline std::vector<std::vector<std::uint8_t>> Decode(const TCharBank& bank, int number) {
  const TImageRecord record(bank.Chars[number - 1]);
  std::vector<std::vector<std::uint8_t>> rows;
  for (std::int32_t r = 0; r < record.BoxHeight; ++r) {
    std::vector<std::uint8_t> row;
    const std::uint8_t* p = record.Row(r);
    while (static_cast<std::int32_t>(row.size()) < record.BoxWidth) {
      while (reinterpret_cast<std::uintptr_t>(p) % 4 != 0) ++p;
      const std::int32_t skip = LoadWord(p);
      const std::int32_t run = LoadWord(p + 4);
      row.insert(row.end(), static_cast<std::size_t>(skip), 0);
      row.insert(row.end(), p + 8, p + 8 + run);
      p += 8 + run;
    }
    rows.push_back(row);
  }
  return rows;
}

// A game window of 20 × 12 pixels with its frame built, dither 0, the frame filled with
// Background, and a temporary folder for bank files.
class CharWindowTest : public ::testing::Test {
 protected:
  static constexpr std::uint8_t Background = 200;

  void SetUp() override { NewWindow(); }

  // Replaces the window with a fresh one whose frame is built and cleared to index `clear`: the
  // control's colour is the generated colour of that number.
  void NewWindow(std::uint8_t clear = Background) {
    gw = std::make_unique<TGW>(nullptr);
    gw->set_color(GeneratedTColor(clear));
    gw->SetScrnWidth(20);
    gw->SetScrnHeight(12);
    gw->SetDizLevel(0);
    gw->EnsureSurface();
    FillFrame();
  }

  // Fills the shown part of the frame with the window's clear index.
  void FillFrame() { gw->ClearFrame(); }

  // Writes the pictures as name001.bmp, name002.bmp, ... and returns the bank name (a path).
  std::string Bank(const std::string& name, const std::vector<Picture8>& pictures) {
    const std::string bank = dir / name;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      char number[24];
      std::snprintf(number, sizeof number, "%03zu", i + 1);
      EXPECT_TRUE(WriteBmp8(bank + number + ".bmp", pictures[i]));
    }
    return bank;
  }

  std::uint8_t Pixel(int x, int y) const { return gw->OffscreenFrame().At(x, y); }

  // The commands queued at the game's draw level, in the order they were put.
  std::vector<TGW::TDrawCmd> Queued() const {
    std::vector<TGW::TDrawCmd> commands;
    gw->ForEachQueued(128, [&](const TGW::TDrawCmd& cmd) { commands.push_back(cmd); });
    return commands;
  }

  std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (const FakeBackend::Box& box : fake->boxes) texts.push_back(box.text);
    return texts;
  }

  ScopedFakeBackend fake;
  TempDir dir;
  std::unique_ptr<TGW> gw;
};
