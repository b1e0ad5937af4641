/*
 * Builds the list of courses from the designed one and the subfolders of up to two source folders,
 * and serves lookups, record folders and the printed listing. The same list is passed through both
 * scans, so an id already in it wins over a later folder of that name, and the designed course
 * stays at index 0.
 */
#include "app/CourseList.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace {
const char* const kCourseFiles[] = {"course.ini", "course.tmx", "Corce1.map", "map.bmp"};

// Directory order is unspecified, so the names are sorted. A folder that cannot be opened gives an
// empty list, and an error midway ends the walk with the names found so far.
std::vector<std::string> SubfolderNames(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    std::error_code kind_error;
    if (it->is_directory(kind_error)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool HoldsCourseFiles(const std::string& folder) {
  std::error_code error;
  for (const char* name : kCourseFiles) {
    // symlink_status does not follow links, so even a dangling link under one of these names
    // counts, and the folder goes on to LoadCourse instead of being passed over.
    if (std::filesystem::exists(std::filesystem::symlink_status(folder + "/" + name, error))) {
      return true;
    }
  }
  return false;
}

void AddCourses(const std::string& source, bool players, std::vector<Course>& courses,
                std::ostream& warnings) {
  for (const std::string& id : SubfolderNames(source)) {
    const std::string folder = source + "/" + id;
    // Must come before the duplicate check: CourseRecordFolder keeps a shipped course's record
    // under the same "courses/ID", which would otherwise be reported as a second course of that
    // name.
    if (players && !HoldsCourseFiles(folder)) continue;
    // Only courses that loaded are in the list, so a shipped folder left out for a fault leaves
    // its name free for a player's.
    if (FindCourseIndex(courses, id) >= 0) {
      warnings << "velmorta: course " << folder << " left out: a course of that name comes first\n";
      continue;
    }
    Course course;
    const std::string wrong = LoadCourse(folder, id, course);
    if (!wrong.empty()) {
      warnings << "velmorta: course " << folder << " left out: " << wrong << "\n";
      continue;
    }
    courses.push_back(std::move(course));
  }
}
}  // namespace

CourseSources GameCourseSources(const FileLocations& where) {
  CourseSources sources;
  sources.Shipped = PathIn(where.DataFolder, "courses");
  const std::string player = PathIn(where.RecordFolder, "courses");
  // Scanning the same folder twice would report each loaded course as a duplicate of itself.
  if (player != sources.Shipped) sources.Player = player;
  return sources;
}

std::vector<Course> FindCourses(const CourseSources& sources, std::ostream& warnings) {
  std::vector<Course> courses{DesignedCourse()};
  std::error_code error;
  if (std::filesystem::is_directory(sources.Shipped, error)) {
    AddCourses(sources.Shipped, false, courses, warnings);
  }
  if (!sources.Player.empty() && std::filesystem::is_directory(sources.Player, error)) {
    AddCourses(sources.Player, true, courses, warnings);
  }
  return courses;
}

int FindCourseIndex(const std::vector<Course>& courses, const std::string& id) {
  for (std::size_t i = 0; i < courses.size(); ++i) {
    if (courses[i].Id == id) return static_cast<int>(i);
  }
  return -1;
}

std::string CourseRecordFolder(const std::string& record_folder, const Course& course) {
  if (course.Designed()) return record_folder;
  return PathIn(record_folder, "courses/" + course.Id);
}

std::string CourseListText(const std::vector<Course>& courses) {
  std::size_t width = 0;
  for (const Course& course : courses) width = std::max(width, course.Id.size());
  std::string text;
  for (const Course& course : courses) {
    // Pads ids to the longest plus two: beside a 9-letter id, "corce1" gets 9 - 6 + 2 = 5 spaces.
    text += course.Id + std::string(width - course.Id.size() + 2, ' ') + course.Name;
    if (!course.NameEn.empty()) text += " (" + course.NameEn + ")";
    if (!course.Author.empty()) text += ", by " + course.Author;
    if (!course.Designed()) text += "  " + course.Folder;
    text += "\n";
  }
  return text;
}
