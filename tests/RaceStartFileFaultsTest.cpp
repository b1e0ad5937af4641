// A game file that is there but cannot be read, met when a race starts: one warning box, the
// engine halted before it opens, and no further box from the frames the timer keeps delivering
// behind it or after it, whatever stands in the file's place.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/forms/ExtCtrls.h"
#include "tests/GameFixture.h"
#include "tests/ShippedData.h"
#include "tests/SkipAsRoot.h"

namespace {

class RaceStartFileFaults : public GameFixture {
 protected:
  // Puts something other than a readable ordinary file in the place of a file of the run folder.
  void Break(const std::string& file, const std::string& kind) {
    if (kind == "as shipped") return;
    const std::filesystem::path path = dir / file;
    std::filesystem::remove(path);
    if (kind == "folder") std::filesystem::create_directory(path);
    if (kind == "fifo") {
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    }
    if (kind == "device") std::filesystem::create_symlink("/dev/zero", path);
    if (kind == "mode 000") {
      dir.Write(file, std::vector<unsigned char>{'B', 'M'});
      ASSERT_EQ(chmod(path.c_str(), 0), 0);
    }
  }

  // Timer events as the message loop delivers them, one every 20 ms; the box's own loop
  // delivers them too. A box opened inside a box stops the nesting, so that a storm shows as
  // boxes counted rather than as a stack overflow.
  void RunTimerEvents(int events) {
    for (int i = 0; i < events; ++i) {
      fake->now += 20;
      TTimer::FireDue(fake->now);
    }
  }

  // A fresh game in the run folder with the file broken, its race started from the title and
  // the timer run for 10 s of game time; the file is put back afterwards. Returns the number
  // of boxes the game opened.
  std::size_t BoxesAtRaceStart(const std::string& file, const std::string& kind) {
    delete form;
    Break(file, kind);
    form = new TForm1(&application);
    form->SavePosIni1->SetIniFileName(dir / "velmorta.ini");
    fake->boxes.clear();
    halted_at_every_box = true;
    int open = 0;
    fake->while_box_open = [&] {
      halted_at_every_box = halted_at_every_box && form->GW1->Halted();
      if (open > 0) return;
      ++open;
      RunTimerEvents(50);
      --open;
    };
    RunTimerEvents(5);  // the title
    form->GW1->StartMain();
    RunTimerEvents(500);
    fake->while_box_open = nullptr;

    std::filesystem::permissions(dir / file, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(dir / file);
    std::filesystem::copy(ShippedData() / file, dir / file);
    return fake->boxes.size();
  }

  bool halted_at_every_box = true;
};

const char* const kFiles[] = {"map.bmp", "Corce1.map", "ready001.bmp", "macine001.bmp"};

TEST_F(RaceStartFileFaults, AFileThatIsNoOrdinaryFileOpensOneBoxAndHalts) {
  for (const char* kind : {"folder", "fifo", "device"}) {
    for (const char* file : kFiles) {
      SCOPED_TRACE(std::string(file) + " as a " + kind);
      EXPECT_EQ(BoxesAtRaceStart(file, kind), 1u);
      EXPECT_TRUE(halted_at_every_box);
      EXPECT_TRUE(form->GW1->Halted());
    }
  }
}

TEST_F(RaceStartFileFaults, AFileThatCannotBeOpenedOpensOneBox) {
  SKIP_AS_ROOT("root may read any file");
  // A character picture that cannot be read leaves its bank with an empty picture, which the
  // game goes on with; the course's files stop the engine.
  const struct {
    const char* file;
    bool halts;
  } cases[] = {
      {"map.bmp", true}, {"Corce1.map", true}, {"ready001.bmp", false}, {"macine001.bmp", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(BoxesAtRaceStart(c.file, "mode 000"), 1u);
    EXPECT_EQ(form->GW1->Halted(), c.halts);
    if (c.halts) {
      EXPECT_TRUE(halted_at_every_box);
    }
  }
}

TEST_F(RaceStartFileFaults, TheGameFilesAsShippedOpenNoBox) {
  // The fixture itself: the same race start on the run folder's own files.
  EXPECT_EQ(BoxesAtRaceStart("map.bmp", "as shipped"), 0u);
  EXPECT_FALSE(form->GW1->Halted());
  EXPECT_TRUE(form->GW1->BGActive());
}

}  // namespace
