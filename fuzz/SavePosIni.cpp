// Any INI file content through the position saver's restore and the INI writer: nothing may
// crash, read outside a buffer or overflow, and a value written reads back as written.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "components/SavePos.h"
#include "fuzz/FuzzSupport.h"
#include "platform/IniFiles.h"
#include "platform/fake/FakeBackend.h"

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

  TIniFile ini(IniPath());
  const std::string value = "0,-1,-1,-1,-1,372,171,756,608";
  ini.WriteString("Bounds", "Form1.Bounds", value);
  if (ini.ReadString("Bounds", "Form1.Bounds", "") != value) std::abort();
  return 0;
}
