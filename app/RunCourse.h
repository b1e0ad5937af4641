// Which installed course a recorded run was driven on, for watching it there.
#pragma once

#include <string>
#include <vector>

#include "app/BestRunFile.h"
#include "app/Course.h"

// Reads the run in `path` and finds its course by the course files' hash. Returns what is wrong
// in one line (the file cannot be used, or no installed course is its course), or an empty text
// when `run` and `index` hold the run and its course's index.
std::string FindRunCourse(const std::string& path, const std::vector<Course>& courses, BestRun& run,
                          std::size_t& index);
