// Any INI file content through the position saver's restore and the INI writer: nothing may
// crash, read outside a buffer or overflow, and a value written reads back as written; content
// that is no text (a NUL, a UTF-16 byte-order mark) is refused and left exactly as it was.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "components/SavePos.h"
#include "fuzz/FuzzSupport.h"
#include "platform/fake/FakeBackend.h"
#include "platform/files/IniFiles.h"

namespace {

class FuzzForm : public TForm {
 public:
  FuzzForm(const std::string& ini) : TForm(nullptr) {
    Name = "Form1";
    Width = 384;
    Height = 437;
    Saver = new TSavePosIni(this);
    Saver->SetIniFileName(ini);
    FinishCreate();
  }
  TSavePosIni* Saver;
};

const std::string& IniPath() {
  static const ScratchFile file;
  return file.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScopedFakeBackend fake;
  std::ofstream(IniPath(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  auto* form = new FuzzForm(IniPath());
  form->Show();
  form->Saver->SaveBounds = false;
  delete form;

  const std::string before(reinterpret_cast<const char*>(data), size);
  const bool text = before.find('\0') == std::string::npos && before.rfind("\xFF\xFE", 0) != 0 &&
                    before.rfind("\xFE\xFF", 0) != 0;
  TIniFile ini(IniPath());
  const std::string value = "0,-1,-1,-1,-1,372,171,756,608";
  try {
    ini.WriteString("Bounds", "Form1.Bounds", value);
    Require(text);
    Require(ini.ReadString("Bounds", "Form1.Bounds", "") == value);
  } catch (const EIniFileException&) {
    Require(!text);
    std::ifstream in(IniPath(), std::ios::binary);
    Require(std::string(std::istreambuf_iterator<char>(in), {}) == before);
  }
  return 0;
}
