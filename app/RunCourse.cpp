/*
 * Matches a run file to an installed course by comparing hashes, taking the first course that
 * fits.
 */
#include "app/RunCourse.h"

#include "app/CourseHash.h"

std::string FindRunCourse(const std::string& path, const std::vector<Course>& courses, BestRun& run,
                          std::size_t& index) {
  // Read into a local first, so run and index keep their old values on every failure.
  BestRun read;
  const RunFileProblem problem = ReadRunFile(path, read);
  if (problem != RunFileProblem::None) return path + ": " + Describe(problem);
  for (std::size_t i = 0; i < courses.size(); ++i) {
    if (CourseFilesHash(courses[i].MapFile(), courses[i].PictureFile()) == read.CourseHash) {
      run = std::move(read);
      index = i;
      return std::string();
    }
  }
  return path + ": it was driven on none of the installed courses";
}
