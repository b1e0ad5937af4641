// Why a file operation failed, in the words the player reads: the system's error numbers and
// the two refusals of the file layer itself, turned into Japanese reasons.
#pragma once

#include <cerrno>
#include <string>

#include "platform/text/Language.h"

// The name exists but is no ordinary file (a FIFO, a device, a socket): it is neither read
// nor written, since that could block the game or never end. A folder reads as EISDIR.
inline constexpr int kNotARegularFile = 0x10000;
// The file holds what its text reader cannot take (UTF-16, a NUL byte): it is left as it is.
inline constexpr int kNotText = 0x10001;
// The file is longer than its reader takes. (EFBIG is the system's own number for it.)
inline constexpr int kFileTooLong = EFBIG;

// The Japanese reason for a system error number or one of the numbers above.
std::string ReasonForErrno(int error_number);

// The reason for a failed read: the same, except that a file that may not be read is said to
// be so, without the advice on write protection, which does not help a reader.
std::string ReasonForReadErrno(int error_number);

// The reason a write failed: ReasonForErrno, or, when what stood in the way was not the file
// itself but `obstacle` (a folder where the temporary file goes), that named with its reason.
std::string WriteFailureReason(int error_number, const std::string& obstacle);

// The reason for a file that ends before the bytes its reader needs.
std::string ShortFileReason(long needed, long got);

// "ファイル "<file>" <action>。" and the reason on the next line: how every failure on one of the
// game's files reads. action: "を開けません", "を読み込めません", "に書き込めません"..., named
// with N_() (platform/text/Language.h) and translated here with the rest.
std::string FileErrorText(const std::string& file, const std::string& action,
                          const std::string& reason);
