// The courses installed: the designed course first, then the course folders of the data
// folder's "courses", then those of the player's ($XDG_DATA_HOME/velmorta/courses), each group
// in the order of their names. A folder that is not a whole, sound course is left out with one
// line on the warnings naming the folder and its fault; a folder of the player's that holds
// none of a course's files is only where a course's record is kept, and is passed over quietly.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/Course.h"
#include "platform/files/FileLocations.h"

// The folders whose subfolders are courses; the player's is left empty when it is the same.
struct CourseSources {
  std::string Shipped;
  std::string Player;
};

CourseSources GameCourseSources(const FileLocations& where);

std::vector<Course> FindCourses(const CourseSources& sources, std::ostream& warnings);

// The index of the course with that id, or -1.
int FindCourseIndex(const std::vector<Course>& courses, const std::string& id);

// The folder a course's record and best run are kept in, given the game's record folder: the
// designed course keeps them there, every other course in "courses/ID/" below it.
std::string CourseRecordFolder(const std::string& record_folder, const Course& course);

// The lines of --list-courses: each course's id, its names and its author.
std::string CourseListText(const std::vector<Course>& courses);
