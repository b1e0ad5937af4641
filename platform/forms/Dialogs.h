// Message dialogs: warning, confirmation and error boxes, modal, with the timers going on.
#pragma once

#include <string>

#include "platform/services/Windows.h"

// Shows a message dialog with the caption of its type ("警告", "確認", "エラー", "情報") and
// returns the modal result of the button chosen.
int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons);
// The engine's warning box: warning icon and caption, one OK button.
void ShowWarning(const std::string& text);
