// The runtime's file services the loaders use: an existence test and reading a file whole.
// Names are used as given; a relative name is resolved against the current directory.
//
// Every read is bounded and never blocks: a file is opened without waiting (a FIFO in a file's
// place would otherwise hold the game before any window opens), only an ordinary file is read,
// and no more than its reader's limit is taken (a link to an endless device would otherwise
// fill the memory).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/InPlaceTrailer.h"

// True when the name is an ordinary file (a directory or device does not count).
bool FileExists(const std::string& name);

// True when something of that name is there, whatever it is: a FIFO or folder in a file's place
// counts, so that its reader, not the search for the file, tells what is wrong with it.
bool NameExists(const std::string& name);

// What the name is, as an error number: 0 for an ordinary file, ENOENT when nothing is there,
// EISDIR for a folder, kNotARegularFile for a FIFO, device or socket (a link is followed).
int FileKindError(const std::string& name);

// The last component of a path: "a/b/Readme.txt" gives "Readme.txt".
std::string BaseName(const std::string& path);

// Opens an ordinary file without blocking, with open(2)'s access flags (O_RDONLY, O_RDWR,
// O_WRONLY). Returns the descriptor, or minus the error number: EISDIR for a folder,
// kNotARegularFile for a FIFO, device or socket, EACCES for writing a write-protected file
// (below), whoever asks: root's right to write it anyway is not used.
int OpenRegularFile(const std::string& name, int access_flags);

// A file without any write permission bit is write-protected for every user.
bool IsWriteProtected(const struct stat& info);

// Reads a whole file of at most `limit` bytes: what the file holds, which is all of it, or where a
// write into the file itself was cut short, the old or the new bytes its trailer names
// (platform/files/InPlaceTrailer.h). error is 0 when every byte was read; otherwise
// the system's error number, kNotARegularFile, or kFileTooLong when the file holds more than
// `limit` bytes. bytes holds what was read before the failure (the first `limit` bytes of a
// file too long); opened tells a failure to read from a failure to open; unfinished tells that
// the file still carries what a write cut short left after its bytes.
struct FileBytes {
  std::vector<std::uint8_t> bytes;
  int error = 0;
  bool opened = false;
  bool unfinished = false;
};
FileBytes ReadFileBytes(const std::string& name, std::size_t limit);
// The same for a file already open (OpenRegularFile): the whole file from where its offset
// stands when it has no trailer, the range the trailer names otherwise.
FileBytes ReadOpenFile(int fd, std::size_t limit);

// Where the bytes an open ordinary file holds lie, as ReadFileBytes takes them; 0 or the error.
int HeldRangeOf(int fd, ByteRange& range, bool& unfinished);

// Reads up to `size` bytes from a descriptor, going on after interruptions and short reads.
// Returns the number read (less than size only at the file's end), or minus the error number.
long ReadFully(int fd, std::uint8_t* buffer, std::size_t size);
