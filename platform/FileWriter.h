// The one writer of the files the game keeps (the record, the INI file). Whatever happens while
// it writes (the program killed, the disk full, a second copy of the game writing too), the file
// holds either its old bytes or the new ones, and it stays the user's file:
//
// - A symbolic link is followed (through any number of links, up to the system's limit) and
//   the file it points at is written; the link stays a link.
// - The new bytes go to a temporary file beside the target, "<target>.tmp" (one fixed name per
//   file, so a killed write leaves at most one, which the next write of that file replaces or
//   removes), are flushed to the disk, and the temporary file is renamed over the target; then
//   the folder is flushed, so the rename itself is on the disk.
// - The replacement gets the old file's mode, and its owner and group where the writer may
//   set them.
// - A file that exists but is write-protected (the writer may not write it, or it has no write
//   permission bit at all) is refused with EACCES and left as it is.
// - Where the folder cannot take the temporary file but the file itself may be written, and
//   where the file has further hard links that a rename would split off, the bytes are written
//   into the file itself: in one write from its start, then cut to their length and flushed.
// - Bytes equal to what the file already holds are not written again.
// - Every writer holds an advisory lock on the target's folder (flock) while it reads, decides
//   and writes, so two copies of the game never interleave their writes of one file.
//
// Failures are system error numbers (or kNotARegularFile for a FIFO or device in the file's
// place); on a failure the old file is as it was and no temporary file is left behind.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.h"

// Makes the file hold exactly `bytes`, creating it when missing. Returns 0 or the error number.
int WriteFileBytes(const std::string& path, std::string_view bytes);

// A read, decide and write under the writer's lock: `decide` gets what the file holds now (read
// as ReadFileBytes does, at most `limit` bytes; a missing file gives ENOENT) and returns the
// bytes to write, or nothing to leave the file alone. Returns 0 or the write's error number.
int UpdateFileBytes(const std::string& path, std::size_t limit,
                    const std::function<std::optional<std::string>(const FileBytes&)>& decide);
