/*
 * Composes the message while initialising the base class, so the exception holds the finished
 * text.
 */
#include "app/InOutError.h"

EInOutError::EInOutError(int error_code, const std::string& file, const std::string& action,
                         const std::string& reason)
    : std::runtime_error(FileErrorText(file, action, reason)), ErrorCode(error_code) {}
