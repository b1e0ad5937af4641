#include "app/LocalFiles.h"

#include "platform/files/Files.h"

namespace {

LocalFileNames& Names() {
  static LocalFileNames names;
  return names;
}

// The name in the folder when the file that shows its copy is there (a bank's first picture).
// Anything of that name counts: one that is no ordinary file is reported where it is read, as
// the Japanese file would be.
std::string CopyIn(const char* folder, const std::string& name, const std::string& shown_by) {
  return NameExists(std::string(folder) + shown_by) ? folder + name : name;
}

}  // namespace

void ChooseLocalFiles(Language language) {
  LocalFileNames names;
  if (language == Language::English) {
    const char* const folder = "en/";
    names.TitleBank = CopyIn(folder, names.TitleBank, "title001.bmp");
    names.EndingBank = CopyIn(folder, names.EndingBank, "tim001.bmp");
    names.Readme = CopyIn(folder, names.Readme, names.Readme);
  }
  Names() = names;
}

const LocalFileNames& LocalFiles() {
  return Names();
}
