// The outline of a RIFF WAVE file, checked before a wave is handed to the sound library:
//
//   offset 0   "RIFF", then a 32-bit little-endian size, then "WAVE"
//   offset 12  chunks one after another: a four-letter id, a 32-bit little-endian length, that
//              many bytes and one filler byte when the length is odd
//
// The sound library takes every chunk length as given and reserves that much memory before it
// reads, so a damaged wave claiming gigabytes would be allocated in full.
#pragma once

#include <cstddef>
#include <cstdint>

// True when the bytes start as a RIFF WAVE file and no chunk claims more bytes than follow it
// (the last chunk's filler byte may be missing).
bool RiffChunksFit(const std::uint8_t* data, std::size_t size);
