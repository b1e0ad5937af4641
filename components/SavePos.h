// Components that remember where a form's window was.
//
// TSaveFormPos hooks the window of the form that owns it. When the window is destroyed it
// saves the window's placement as one text record of nine integers:
//   state (0 normal, 1 minimized, 2 maximized), minimized x, y, maximized x, y,
//   restored left, top, right, bottom
// and while the form loads it restores the record, before the form is first shown. Where the
// record is kept is left to a derived class: TSavePosIni keeps it in the INI file beside the
// executable.
#pragma once

#include <string>

#include "components/SubWnd.h"

class TSaveFormPos : public TCustomSubWnd {
 public:
  explicit TSaveFormPos(TComponent* AOwner) : TCustomSubWnd(AOwner) {}

  // Save at destruction and restore at load.
  bool SaveBounds = true;
  // Whether a saved minimized state is restored.
  bool ResumeIconic = false;

  // Hooks the owner, which must be a form, and restores its position.
  void Loaded() override;

  // Store the record / fetch it, empty when there is none.
  virtual void WriteBounds(const std::string& Bounds) = 0;
  virtual std::string ReadBounds() = 0;
  virtual void SavePosition();
  virtual void RestorePosition();

 protected:
  // Saves the placement on the destroy message; every message goes on to the old procedure.
  void WndProc(TMessage& Message) override;

 private:
  // The owner as a form; raises EInvalidCast when it is none.
  TForm& OwnerForm() const;
};

class TSavePosIni : public TSaveFormPos {
 public:
  // The program's INI file (IniFilePath).
  explicit TSavePosIni(TComponent* AOwner);

  const std::string& IniFileName() const { return ini_file_name_; }
  void SetIniFileName(std::string path) { ini_file_name_ = std::move(path); }

  // Section "Bounds", key "<owner's name>.Bounds".
  void WriteBounds(const std::string& Bounds) override;
  std::string ReadBounds() override;

 private:
  std::string Key() const;

  std::string ini_file_name_;
};
