// Paints the course picture: make_tiles OUT.bmp
#include <cstdio>

#include "tools/lib/TileSheet.h"
#include "tools/lib/WriteFile.h"

// Paints the sheet in memory, encodes it, then writes it; exits 2 on wrong usage, 1 when writing
// fails.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT.bmp\n", argv[0]);
    return 2;
  }
  if (!WriteFileBytes(argv[1], EncodeBmp8(PaintTileSheet()))) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
