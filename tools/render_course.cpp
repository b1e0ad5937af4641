// Draws a course through the background engine into one large bitmap, to look at the whole
// course at once: render_course PICTURE.bmp COURSE.map OUT.bmp [LEFT TOP WIDTH HEIGHT]
// (a region of the plane in pixels; by default the 4096 × 4096 pixels from (-192, -192)).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/MapFile.h"
#include "engine/TGameB.h"
#include "engine/TfoBG.h"
#include "platform/files/Files.h"
#include "tools/lib/BmpWriter.h"
#include "tools/lib/WriteFile.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 8) {
    std::fprintf(stderr, "usage: %s PICTURE.bmp COURSE.map OUT.bmp [LEFT TOP WIDTH HEIGHT]\n",
                 argv[0]);
    return 2;
  }
  int left = -192, top = -192, width = 4096, height = 4096;
  if (argc == 8) {
    left = std::atoi(argv[4]);
    top = std::atoi(argv[5]);
    width = std::atoi(argv[6]);
    height = std::atoi(argv[7]);
  }
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    std::fprintf(stderr, "%s: the region must be 1..8192 pixels each way\n", argv[0]);
    return 2;
  }

  Picture8 out;
  out.colours = TGW::GeneratedColours();
  const TLogPalette palette(out.colours.data(), 256);
  TfoBG picture;
  const std::string error = picture.LoadBmp(argv[1], palette, 0);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  static TTileMap map;
  const std::vector<std::uint8_t> data = ReadFileBytes(argv[2], kMaxMapFileBytes).bytes;
  if (DecodeMapRuns(data.data(), data.size(), map) < kMapCells) {
    std::fprintf(stderr, "%s: %s does not fill the whole map\n", argv[0], argv[2]);
  }

  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  if (picture.DrawMap(map, FrameView{out.pixels.data(), width, width, height}, left, top)) {
    std::fprintf(stderr, "%s: the map holds cells that are not tiles of the picture\n", argv[0]);
  }
  if (!WriteFileBytes(argv[3], EncodeBmp8(out))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 1;
  }
  return 0;
}
