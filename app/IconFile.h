// Windows icon files (.ico): the first image of the file, uncompressed with 4 or 8 bits per
// pixel, as an icon of palette indices with its colours and its transparency mask.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/forms/Forms.h"

// Fills icon from the file's bytes; false (and icon untouched) when they are not such an icon.
// Reads nothing outside the bytes given, whatever they hold.
bool ParseIcon(const std::uint8_t* data, std::size_t size, TIcon& icon);
