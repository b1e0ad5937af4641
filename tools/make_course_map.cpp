// Encodes a course source into a map file: make_course_map COURSE.txt|COURSE.tmx OUT.map
// A .txt source is the text grid of tools/lib/CourseText.h; a .tmx one a map of the Tiled editor
// as the game reads it (app/TmxMap.h).
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/TmxMap.h"
#include "tools/lib/CourseText.h"
#include "tools/lib/MapEncoder.h"
#include "tools/lib/WriteFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s COURSE.txt|COURSE.tmx OUT.map\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  static TTileMap map;
  const std::string source = argv[1];
  std::string error;
  if (source.size() > 4 && source.compare(source.size() - 4, 4, ".tmx") == 0) {
    const std::string bytes = text.str();
    error = ReadTmxMap(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), map);
  } else {
    ParseCourseText(text.str(), map, error);
  }
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!WriteFileBytes(argv[2], EncodeMapRuns(map))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
