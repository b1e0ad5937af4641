// The program start: the application object, the main form and the message loop.
#include "app/Unit1.h"
#include "platform/Forms.h"
#include "platform/sdl/SdlBackend.h"

int main() {
  const std::unique_ptr<Backend> backend = CreateSdlBackend();
  InstallBackend(backend.get());
  {
    TApplication application;
    Application->Initialize();
    Application->Title = "Velmorta";
    Application->CreateForm(Form1);
    Application->Run();
  }
  InstallBackend(nullptr);
  return 0;
}
