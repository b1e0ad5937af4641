// Encodes a course source into a map file: make_course_map COURSE.txt OUT.map
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/lib/CourseText.h"
#include "tools/lib/MapEncoder.h"
#include "tools/lib/WriteFile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s COURSE.txt OUT.map\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  static TTileMap map;
  std::string error;
  if (!ParseCourseText(text.str(), map, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  if (!WriteFileBytes(argv[2], EncodeMapRuns(map))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
    return 1;
  }
  return 0;
}
