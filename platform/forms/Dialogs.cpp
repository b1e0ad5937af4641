/*
 * Picks the caption for a message box by its type, passes it through Tr and lets the window
 * service show the box; MessageDlg returns the button chosen, while ShowWarning, with only OK,
 * drops it.
 */
#include "platform/forms/Dialogs.h"

#include "platform/text/Language.h"

namespace {
const char* CaptionOf(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtWarning:
      return Tr("警告");
    case TMsgDlgType::mtError:
      return Tr("エラー");
    case TMsgDlgType::mtInformation:
      return Tr("情報");
    case TMsgDlgType::mtConfirmation:
      return Tr("確認");
  }
  return "";
}
}  // namespace

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  return TheWindows().MessageBox(text, CaptionOf(type), type, buttons);
}

void ShowWarning(const std::string& text) {
  MessageDlg(text, TMsgDlgType::mtWarning, mbOK);
}
