#include "platform/files/MissingFolder.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files/FileErrors.h"

namespace {

// Why the folder cannot be made: its nearest folder that exists must be a folder that may be
// written; 0 when it could be made now.
int WhyFolderCannotBeMade(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path up = folder.parent_path();
  while (!up.empty() && !std::filesystem::exists(up, error)) up = up.parent_path();
  if (up.empty()) up = ".";
  if (!std::filesystem::is_directory(up, error)) return ENOTDIR;
  return ::access(up.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace

std::string ReasonForFileError(const std::string& path, int error_number) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (error_number != ENOENT || folder.empty() || std::filesystem::exists(folder, error)) {
    return ReasonForErrno(error_number);
  }
  const int why = WhyFolderCannotBeMade(folder);
  if (why == 0) return Format(Tr("フォルダー \"%s\" がありません。"), {folder.string()});
  const std::string reason = why == ENOTDIR
                                 ? std::string(Tr("途中にフォルダーでないものがあります。"))
                                 : ReasonForErrno(why);
  return Format(Tr("フォルダー \"%s\" を作れません: %s"), {folder.string(), reason});
}
