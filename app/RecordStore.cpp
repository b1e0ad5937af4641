/*
 * Keeps a record file and its run file in step by changing both under one lock. The record always
 * goes first: if writing it raises an error, the function is left before the run file is touched.
 * Trouble with the run file is returned as text instead, because the record is already stored by
 * then.
 */
#include "app/RecordStore.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "platform/files/FileErrors.h"
#include "platform/files/FileWriter.h"
#include "platform/files/WriterLock.h"

namespace {

// A run file that does not exist is no error for remove, so it also gives the empty text.
std::string RemoveRun(const std::string& run_path) {
  std::error_code error;
  std::filesystem::remove(run_path, error);
  return error ? run_path + " cannot be removed: " + error.message() : std::string();
}

std::string WriteRun(const std::string& run_path, std::string_view bytes) {
  const int error = WriteFileBytes(run_path, bytes);
  if (error == 0) return std::string();
  return run_path + " cannot be written: " +
         (error == kNotARegularFile ? "no ordinary file is there" : std::strerror(error));
}

}  // namespace

RecordStoreResult StoreRecordAndRun(const std::string& record_path, const std::string& run_path,
                                    const BestTime& time,
                                    const std::optional<std::string>& run_bytes,
                                    const std::function<void()>& between_writes) {
  // Held until the function returns, so it covers the comparison, the record and the run file.
  const WriterLock lock(LockFolderFor(record_path));
  RecordStoreResult result;
  result.Held = StoreBestTimeIfBetter(record_path, time, &result.Stored);
  if (!result.Stored) return result;
  if (between_writes) between_writes();
  result.RunProblem = run_bytes ? WriteRun(run_path, *run_bytes) : RemoveRun(run_path);
  return result;
}

std::string ResetRecordAndRun(const std::string& record_path, const std::string& run_path) {
  const WriterLock lock(LockFolderFor(record_path));
  WriteBestTime(record_path, kResetRecord);
  return RemoveRun(run_path);
}
