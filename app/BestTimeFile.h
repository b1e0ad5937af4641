// "BestTime.dat": the record time as three signed 32-bit little-endian integers (minutes,
// seconds, hundredths), 12 bytes; bytes after them are ignored on reading.
#pragma once

#include <string>

#include "app/RaceTime.h"

// The record is the race time of the race that set it.
using BestTime = RaceTime;

// The record a reset writes, and the one the game starts with until the file is read.
inline constexpr BestTime kResetRecord{59, 59, 99};

// Reads the record. The file is opened as an existing file for reading and writing, so a
// missing or write-protected file fails like a short one (a file without any write permission
// bit for every user, root too); so does a FIFO or device in its place, which is never waited
// for. Every failure raises EInOutError.
BestTime ReadBestTime(const std::string& path);

// Writes the record through the safe file writer (platform/files/FileWriter.h): the file holds
// either the old twelve bytes or the new ones, whatever happens meanwhile, and keeps its links,
// mode and owner. A write-protected file is refused like the original would be. Failures raise
// EInOutError and leave the old file as it was.
void WriteBestTime(const std::string& path, const BestTime& time);

// Stores a new record unless the file meanwhile holds a time as good or better (another copy
// of the game may have written one since this copy read it): under the writer's lock the file
// is read again and written only if `time` still beats it. Returns the record the file then
// holds; `stored`, when given, tells whether that is because `time` was written (a tie with the
// file's time is no record and writes nothing). An unreadable or short file is written over.
// Failures raise EInOutError.
BestTime StoreBestTimeIfBetter(const std::string& path, const BestTime& time,
                               bool* stored = nullptr);

// Writes the record only where there is no file of that name yet (a course's first record),
// under the writer's lock, so a record another copy of the game wrote meanwhile is kept.
// Failures raise EInOutError.
void CreateBestTimeIfMissing(const std::string& path, const BestTime& time);
