/*
 * Turns error numbers into translated sentences. ReasonForErrno holds the general table, the read
 * and write variants handle their special case and otherwise fall back on it, and FileErrorText
 * puts a finished reason under the line naming the file.
 */
#include "platform/files/FileErrors.h"

#include <cstring>

#include "platform/text/Language.h"

std::string ReasonForErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
      return Tr("ファイルが見つかりません。");
    case EACCES:
    case EPERM:
    case EROFS:
      return Tr("アクセスが拒否されました（書き込み禁止になっていないか確かめてください）。");
    case ENOSPC:
    case EDQUOT:
      return Tr("ディスクの空き容量が足りません。");
    case EISDIR:
      return Tr("同じ名前のフォルダーがあります。");
    case EIO:
      return Tr("ディスクの読み書きに失敗しました。");
    // This constant is EFBIG, so the system's own error lands here too; a separate EFBIG case
    // would not compile.
    case kFileTooLong:
      return Tr("ファイルが大きすぎます。");
    case kNotARegularFile:
      return Tr("通常のファイルではありません（FIFO やデバイスは読み書きしません）。");
    case kNotText:
      return Tr("テキストとして読めない内容です（UTF-16 や NUL を含むファイルは書き換えません）。");
    case ELOOP:
      return Tr("シンボリックリンクが多すぎるか、循環しています。");
    default:
      return Tr("システムエラー: ") + std::string(std::strerror(error_number));
  }
}

std::string ReasonForReadErrno(int error_number) {
  // EROFS is not singled out here and keeps the general wording.
  if (error_number == EACCES || error_number == EPERM) {
    return Tr("アクセスが拒否されました（読み取りの権限がありません）。");
  }
  return ReasonForErrno(error_number);
}

std::string WriteFailureReason(int error_number, const std::string& obstacle) {
  if (obstacle.empty()) return ReasonForErrno(error_number);
  // The number here describes the obstacle: EISDIR says that a folder has the temporary file's
  // name.
  return Format(Tr("一時ファイル \"%s\" を作れません。"), {obstacle}) +
         ReasonForErrno(error_number);
}

std::string ShortFileReason(long needed, long got) {
  return Format(Tr("ファイルが短すぎます（%s バイト必要なところ %s バイトしかありません）。"),
                {std::to_string(needed), std::to_string(got)});
}

std::string FileErrorText(const std::string& file, const std::string& action,
                          const std::string& reason) {
  // Only action is translated here; reason must arrive already translated.
  return Format(Tr("ファイル \"%s\" %s。"), {file, Tr(action)}) + "\r\n" + reason;
}
