// CRC-32 as zlib and PNG compute it (reflected polynomial 0xEDB88320): the check value of the
// binary files the game writes itself.
#pragma once

#include <cstddef>
#include <cstdint>

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
// The checksum of the bytes that led to `crc` followed by these: Crc32 of a whole taken piece by
// piece, starting from 0.
std::uint32_t Crc32Continue(std::uint32_t crc, const std::uint8_t* data, std::size_t size);
