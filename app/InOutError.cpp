#include "app/InOutError.h"

#include <cerrno>
#include <cstring>

EInOutError::EInOutError(int error_code, const std::string& file, const std::string& action,
                         const std::string& reason)
    : std::runtime_error("ファイル \"" + file + "\" " + action + "。\r\n" + reason),
      ErrorCode(error_code) {}

std::string ReasonForErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return "ファイルが見つかりません。";
    case EACCES:
    case EPERM:
    case EROFS:
      return "アクセスが拒否されました（書き込み禁止になっていないか確かめてください）。";
    case ENOSPC:
    case EDQUOT:
      return "ディスクの空き容量が足りません。";
    case EISDIR:
      return "同じ名前のフォルダーがあります。";
    case EIO:
      return "ディスクの読み書きに失敗しました。";
    default:
      return std::string("システムエラー: ") + std::strerror(error_number);
  }
}
