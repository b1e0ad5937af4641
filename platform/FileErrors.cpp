/*
 * Turns error numbers, both errno values and the file layer's own constants, into Japanese
 * sentences. The read and write variants put their own wording first where it applies and leave
 * the rest to ReasonForErrno, and FileErrorText sets a finished reason on the line below the file
 * and the action.
 */
#include "platform/FileErrors.h"

#include <cstring>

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
    case kFileTooLong:
      return "ファイルが大きすぎます。";
    case kNotARegularFile:
      return "通常のファイルではありません（FIFO やデバイスは読み書きしません）。";
    case kNotText:
      return "テキストとして読めない内容です（UTF-16 や NUL を含むファイルは書き換えません）。";
    case ELOOP:
      return "シンボリックリンクが多すぎるか、循環しています。";
    default:
      return std::string("システムエラー: ") + std::strerror(error_number);
  }
}

std::string ReasonForReadErrno(int error_number) {
  // The general text for these two speaks of write protection, which would mislead after a failed
  // read.
  if (error_number == EACCES || error_number == EPERM) {
    return "アクセスが拒否されました（読み取りの権限がありません）。";
  }
  return ReasonForErrno(error_number);
}

std::string WriteFailureReason(int error_number, const std::string& obstacle) {
  // Without an obstacle the reason stands alone, with no mention of a temporary file.
  if (obstacle.empty()) return ReasonForErrno(error_number);
  return "一時ファイル \"" + obstacle + "\" を作れません。" + ReasonForErrno(error_number);
}

std::string ShortFileReason(long needed, long got) {
  return "ファイルが短すぎます（" + std::to_string(needed) + " バイト必要なところ " +
         std::to_string(got) + " バイトしかありません）。";
}

std::string FileErrorText(const std::string& file, const std::string& action,
                          const std::string& reason) {
  return "ファイル \"" + file + "\" " + action + "。\r\n" + reason;
}
