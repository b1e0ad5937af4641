// Writes the manual page from its template: make_manual TEMPLATE OUT (tools/lib/ManualPage.h).
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/lib/ManualPage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_manual TEMPLATE OUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  std::ostringstream page_template;
  page_template << in.rdbuf();
  // A failed open leaves `in` in a failed state that the copy does not clear, so one test here is
  // enough.
  if (!in) {
    std::cerr << "make_manual: cannot read " << argv[1] << "\n";
    return 1;
  }
  const ManualPage made = FillManualPage(page_template.str());
  // Tested before the output is opened, so an unknown table leaves an existing page untouched.
  if (!made.Error.empty()) {
    std::cerr << "make_manual: " << argv[1] << ": " << made.Error << "\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << made.Page;
  // Closing flushes the buffer, so a late write error shows in the test below.
  out.close();
  if (!out) {
    std::cerr << "make_manual: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
