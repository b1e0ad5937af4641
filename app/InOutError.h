// The runtime's input/output error: raised when an operation on one of the game's files fails,
// reported to the player by the application's handler. Its text names the file and what went
// wrong, in Japanese.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/files/FileErrors.h"

class EInOutError : public std::runtime_error {
 public:
  // action: what was being done ("開けません", "読み込めません", "書き込めません"); reason: why.
  EInOutError(int error_code, const std::string& file, const std::string& action,
              const std::string& reason);
  int ErrorCode;
};
