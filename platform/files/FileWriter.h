// The one writer of the files the game keeps (the record, the INI file). Whatever happens while
// it writes (the program killed, the disk full, a second copy of the game writing too), the file
// holds either its old bytes or the new ones, and it stays the user's file:
//
// - A symbolic link is followed (through any number of links, up to the system's limit) and
//   the file it points at is written; the link stays a link.
// - The new bytes go to a temporary file beside the target, "<target>.tmp" (one fixed name per
//   file, so a killed write leaves at most one, which the next write of that file replaces or
//   removes), are flushed to the disk, and the temporary file is renamed over the target; then
//   the folder is flushed, so the rename itself is on the disk. Where a folder (or anything
//   else that cannot be removed) has that name, "<target>.tmp2" is used instead.
// - The replacement gets the old file's mode, owner and group. Where it could not get the
//   owner and group (another user's file, a group the writer is not in), where the file has
//   further hard links that a rename would split off, and where the folder takes no temporary
//   file (or neither temporary name is free) but the file itself may be written, the bytes are
//   written into the file itself, in steps that keep it readable as its old bytes or its new
//   ones throughout (platform/files/InPlaceTrailer.h), so a kill there loses nothing either.
// - A file that exists but is write-protected (the writer may not write it, or it has no write
//   permission bit at all) is refused with EACCES and left as it is.
// - Bytes equal to what the file already holds are not written again.
// - Every writer holds the lock of platform/files/WriterLock.h on the target's folder while it
// reads,
//   decides and writes; a caller may hold it around several writes in that folder.
//
// Failures are system error numbers (or kNotARegularFile for a FIFO or device in the file's
// place); on a failure the old file is as it was and no temporary file is left behind. Where the
// failure lay with something else than the file (a folder where the temporary file goes),
// `obstacle`, when given, is set to its path; otherwise it is cleared.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/Files.h"

// Makes the file hold exactly `bytes`, creating it when missing. Returns 0 or the error number.
int WriteFileBytes(const std::string& path, std::string_view bytes,
                   std::string* obstacle = nullptr);

// A read, decide and write under the writer's lock: `decide` gets what the file holds now (read
// as ReadFileBytes does, at most `limit` bytes; a missing file gives ENOENT) and returns the
// bytes to write, or nothing to leave the file alone. Returns 0 or the write's error number.
int UpdateFileBytes(const std::string& path, std::size_t limit,
                    const std::function<std::optional<std::string>(const FileBytes&)>& decide,
                    std::string* obstacle = nullptr);

// The file a path finally names, its links followed (a missing file is named as it is); 0 or the
// error number. The folder of a path ("." for a bare name).
int ResolveLinks(const std::string& path, std::string& target);
std::string FolderOf(const std::string& path);
// The folder whose lock (platform/files/WriterLock.h) the writer takes for a file: that of the file
// its links finally name.
std::string LockFolderFor(const std::string& path);
