// Loading a course folder (its course.ini, the sheet's header, the map from course.tmx and the
// checks of every cell) beside the designed course's own map load, TGW::LoadMap of Corce1.map,
// which every race of the designed course does. A course must load in well under 100 ms: the
// table shows the time, the ratio how it compares with the designed map on this machine now.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Course.h"
#include "bench/Compare.h"
#include "engine/MapFile.h"
#include "engine/TGameB.h"
#include "platform/fake/FakeBackend.h"
#include "platform/files/Files.h"
#include "tools/lib/TileSheet.h"
#include "tools/lib/TmxWriter.h"

namespace {
const std::string kData = VELMORTA_SOURCE_DIR "/data";

// A course folder of the designed sheet and map, its map in the given layer form.
class CourseFolder {
 public:
  explicit CourseFolder(TmxLayerForm form) {
    folder_ = std::filesystem::temp_directory_path() /
              ("velmorta-bench-course-" + std::to_string(static_cast<int>(form)));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::copy_file(kData + "/map.bmp", folder_ / "map.bmp");
    const FileBytes file = ReadFileBytes(kData + "/Corce1.map", kMaxMapFileBytes);
    auto map = std::make_unique<TTileMap>();
    DecodeMapRuns(file.bytes.data(), file.bytes.size(), *map);
    Write("course.tmx", WriteTmx(*map, form, kTileSheetColumns, kTileSheetTiles));
    Write("course.ini", "[Course]\nName=B\nStart=308,96\nHeading=1\n");
  }
  ~CourseFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  std::string Path() const { return folder_.string(); }

 private:
  void Write(const char* name, const std::string& text) const {
    std::FILE* out = std::fopen((folder_ / name).c_str(), "wb");
    if (!out || std::fwrite(text.data(), 1, text.size(), out) != text.size()) std::abort();
    std::fclose(out);
  }
  std::filesystem::path folder_;
};

void LoadCourseIn(benchmark::State& state, TmxLayerForm form) {
  const CourseFolder folder(form);
  for (auto _ : state) {
    Course course;
    if (!LoadCourse(folder.Path(), "bench", course).empty()) std::abort();
    benchmark::DoNotOptimize(course.Cells.get());
  }
}

void BM_LoadCourseZlib(benchmark::State& state) {
  LoadCourseIn(state, TmxLayerForm::Zlib);
}
void BM_LoadCourseCsv(benchmark::State& state) {
  LoadCourseIn(state, TmxLayerForm::Csv);
}

void BM_LoadDesignedMap(benchmark::State& state) {
  ScopedFakeBackend backend;
  auto gw = std::make_unique<TGW>(nullptr);
  for (auto _ : state) {
    gw->LoadMap(-1, kData + "/Corce1.map");
    benchmark::DoNotOptimize(gw->MapCell(9, 3));
  }
  if (gw->Halted()) std::abort();
}
}  // namespace

BENCHMARK(BM_LoadCourseZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCourseCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDesignedMap)->Unit(benchmark::kMillisecond);
VELMORTA_COMPARE(course_load_zlib, BM_LoadCourseZlib, BM_LoadDesignedMap);
VELMORTA_COMPARE(course_load_csv, BM_LoadCourseCsv, BM_LoadDesignedMap);
