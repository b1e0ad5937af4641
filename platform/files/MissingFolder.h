// The reason for a file that could not be opened or made because its folder is not there (a
// record folder that could not be made at start, say): the folder, with its whole path, and why
// it cannot be made, instead of a bare "file not found".
#pragma once

#include <string>

// The Japanese reason for error_number on the file at path: ReasonForErrno, except that a
// missing file whose folder is missing is said to be the folder's fault.
std::string ReasonForFileError(const std::string& path, int error_number);
