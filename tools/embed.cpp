// Writes a C++ source that holds the given files as byte arrays, found by their file names
// through FindResource (app/Resources.h).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Writes the arrays first, as data0, data1 and so on with matching sizes, then a table that ties
// them to the names collected on the way. Argument i becomes array i - 2. With no input files the
// table holds just its end entry.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velmorta_embed OUTPUT.cpp [FILE...]\n");
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  if (!out) {
    std::fprintf(stderr, "velmorta_embed: cannot write %s\n", argv[1]);
    return 1;
  }
  out << "#include \"app/Resources.h\"\n\nnamespace {\n";
  std::vector<std::string> names;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "velmorta_embed: cannot read %s\n", argv[i]);
      return 1;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // Only the part after the last slash is kept, so "a/b/car.bmp" is found as "car.bmp". If two
    // files share a name, the lookup returns the one given first.
    std::string name = argv[i];
    const auto slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    names.push_back(name);
    out << "const unsigned char data" << (i - 2) << "[] = {";
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      if (k % 24 == 0) out << "\n";
      // Without the cast the stream would write the byte as a character: 65 would come out as A.
      out << static_cast<unsigned>(bytes[k]) << ",";
    }
    // The extra 0 keeps the array of an empty file from having no elements; the size leaves it
    // out.
    out << "0};\nconstexpr std::size_t size" << (i - 2) << " = " << bytes.size() << ";\n";
  }
  out << "const EmbeddedFile files[] = {\n";
  for (std::size_t i = 0; i < names.size(); ++i) {
    out << "    {\"" << names[i] << "\", data" << i << ", size" << i << "},\n";
  }
  // The null name ends the loop in the generated FindResource.
  out << "    {nullptr, nullptr, 0}};\n}  // namespace\n\n"
      << "const EmbeddedFile* FindResource(std::string_view name) {\n"
      << "  for (const EmbeddedFile* f = files; f->name; ++f) {\n"
      << "    if (name == f->name) return f;\n  }\n  return nullptr;\n}\n";
  return out ? 0 : 1;
}
