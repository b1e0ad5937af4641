// The main form as the program builds it, under the fake backend, in a run folder of its own
// that holds the game's files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "engine/TileMap.h"
#include "platform/fake/FakeBackend.h"
#include "tests/CurrentDir.h"
#include "tests/ShippedData.h"
#include "tests/TempDir.h"
#include "tests/autopilot/Autopilot.h"
#include "tools/lib/MapEncoder.h"

class GameFixture : public ::testing::Test {
 protected:
  GameFixture() : here_(PrepareRunFolder(dir)) {
    form = new TForm1(&application);
    form->SavePosIni1->SetIniFileName(dir / "velmorta.ini");
  }

  struct Cell {
    int column, row;
    std::int32_t tile;
  };

  // Makes the race's course a map whose every cell is fill, but for the cells given: the
  // courses are found first, as the title finds them, and the chosen one's map is replaced.
  void UseCourse(std::int32_t fill, const std::vector<Cell>& cells) {
    form->FindInstalledCourses();
    TTileMap map;
    map.fill(fill);
    for (const Cell& c : cells) map[static_cast<std::size_t>(MapIndex(c.column, c.row))] = c.tile;
    const std::vector<std::uint8_t> bytes = EncodeMapRuns(map);
    dir.Write("test.map", std::vector<unsigned char>(bytes.begin(), bytes.end()));
    form->MapFile = dir / "test.map";
  }

  // Holds the arrow keys the test driver steers with for the car as it stands.
  void SteerWith(Autopilot& pilot) {
    const AutopilotKeys keys = pilot.Steer(form->Race);
    fake->SetKey(vk::Up, keys.up);
    fake->SetKey(vk::Down, keys.down);
    fake->SetKey(vk::Left, keys.left);
    fake->SetKey(vk::Right, keys.right);
  }

  // The names of the waves played so far, in order.
  std::vector<std::string> PlayedNames() const {
    std::vector<std::string> names;
    for (int handle : fake->played) {
      std::string name = "?";
      for (std::size_t i = 0; i < WaveNames.size(); ++i) {
        if (fake->waves[static_cast<std::size_t>(handle)] == form->DXWaveList1->Items[i].Wave) {
          name = WaveNames[i];
        }
      }
      names.push_back(name);
    }
    return names;
  }

  ScopedFakeBackend fake;
  TempDir dir;

 private:
  static const std::filesystem::path& PrepareRunFolder(const TempDir& dir) {
    for (const auto& entry : std::filesystem::directory_iterator(ShippedData())) {
      std::filesystem::copy(entry.path(), dir.path() / entry.path().filename());
    }
    return dir.path();
  }
  CurrentDir here_;

 protected:
  TApplication application;
  TForm1* form = nullptr;
};
