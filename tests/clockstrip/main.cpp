// The main form as the game makes it, with its clock written at a given time, for end-to-end
// checks of how the strip reads: velmorta_clock_strip MIN SEC CENT [LANG], LANG ja (the default)
// or en, whose catalogue is read from the current folder's locale/, as the game does. The title
// runs as usual; a window timer writes the clock again and again between the title's bursts of
// frames and says so on standard error, so a test can wait for a write made after the title's own
// clock.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "app/ProductName.h"
#include "app/Unit1.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/Language.h"

int main(int argc, char** argv) {
  const std::optional<Language> language =
      argc == 5 ? ParseLanguage(argv[4]) : std::optional(Language::Japanese);
  if ((argc != 4 && argc != 5) || !language) {
    std::fputs("usage: velmorta_clock_strip MIN SEC CENT [ja|en]\n", stderr);
    return 2;
  }
  if (UseLanguage(*language, kProgramName, std::filesystem::absolute("locale").string()) !=
      *language) {
    std::fputs("velmorta_clock_strip: no catalogue in locale/\n", stderr);
    return 1;
  }
  std::unique_ptr<Backend> backend = CreateSdlBackend();
  InstallBackend(backend.get());
  {
    TApplication application;
    Application->Initialize();
    Application->Title = "Velmorta";
    Application->CreateForm(Form1);
    TTimer* writer = new TTimer(Form1);
    writer->OnTimer = [&](TObject*) {
      Form1->Race.Time.Min = std::atoi(argv[1]);
      Form1->Race.Time.Sec = std::atoi(argv[2]);
      Form1->Race.Time.Cent = std::atoi(argv[3]);
      Form1->DrawClock();
      std::fputs("clock written\n", stderr);
    };
    writer->SetInterval(50);
    Application->Run();
  }
  Form1 = nullptr;
  InstallBackend(nullptr);
  return 0;
}
