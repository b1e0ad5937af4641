// The record and its run, decided and written as one. Under the writer's lock on the record's
// folder (platform/files/WriterLock.h) the record file is read again, the time is stored only when
// it still beats what the file holds, and then the run file is written, or removed when there is no
// whole run of that time, before another copy of the game may decide anything. So whatever two
// copies do at once, the run file belongs to the record the file holds (or is missing).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/BestTimeFile.h"

struct RecordStoreResult {
  // What the record file holds afterwards, and whether that is the time given.
  BestTime Held;
  bool Stored = false;
  // Why the run file could not be written or removed, for a line on stderr; empty when it was.
  std::string RunProblem;
};

// Stores `time` with its run's bytes (nothing: no whole run, the run file goes). A tie with the
// file's record is no record: neither file is written. `between_writes`, when given, runs after
// the record is stored and before the run is, with the lock held (for tests that hold a copy
// there). A failure of the record file raises EInOutError, and the run file is left alone.
RecordStoreResult StoreRecordAndRun(const std::string& record_path, const std::string& run_path,
                                    const BestTime& time,
                                    const std::optional<std::string>& run_bytes,
                                    const std::function<void()>& between_writes = {});

// The reset: the reset record is written and the run file removed, under the same lock. A
// failure of the record file raises EInOutError; the run file then stays. Returns the run's
// problem as above.
std::string ResetRecordAndRun(const std::string& record_path, const std::string& run_path);
