// A course: the designed one (map.bmp and Corce1.map in the data folder), or a course folder
// beside it that a player may make and share.
//
// A course folder NAME (lower-case ASCII letters, digits, '-' and '_', at most 32, not
// "corce1") holds, each an ordinary file and no link:
//   map.bmp      the tile sheet, an 8-bit picture cut into 32 × 32 tiles as the designed one
//   course.tmx   the course map as the Tiled editor saves it (app/TmxMap.h), or else
//   Corce1.map   the course map in the run-length map file form (engine/MapFile.h)
//   course.ini   UTF-8 text:
//                  [Course]
//                  Name=ﾃｸﾆｶﾙ          the name the strip shows (at most 40 bytes)
//                  Name[en]=Technical  the name the English game's strip shows (optional)
//                  Author=...          who made it (optional)
//                  Start=308,96        the course point of the car at the start (x,y pixels)
//                  Heading=1           its heading, 1 right to 8 up-right, clockwise
// The tile numbers are those of the designed sheet (app/Terrain.h). Nothing in these files is
// used as a path: the folder's four names are the only files ever read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/TileMap.h"

// The designed course's name on the command line and in the INI file.
inline constexpr const char* kDesignedCourseId = "corce1";

struct Course {
  std::string Id;      // the folder's name; kDesignedCourseId for the designed course
  std::string Folder;  // where its files are; empty for the designed course (the data folder)
  std::string Name;
  std::string NameEn;
  std::string Author;
  std::int32_t StartX = 308;  // the designed start: course point (308, 96), heading right
  std::int32_t StartY = 96;
  std::int32_t Heading = 1;
  // The map as read when the course was found; none for the designed course, whose map file the
  // race loads as it always did.
  std::shared_ptr<const TTileMap> Cells;

  bool Designed() const { return Folder.empty(); }
  // The map file and the background picture's name as the game window takes them.
  std::string MapFile() const;
  std::string PictureName() const;
  std::string PictureFile() const;
};

Course DesignedCourse();

// True for a name a course folder may have.
bool IsCourseId(const std::string& id);

// Reads the course folder `folder`, named `id`. Returns what is wrong with it in a few words
// (the first fault found), or an empty text when `course` holds the whole course.
std::string LoadCourse(const std::string& folder, const std::string& id, Course& course);

// The rules every course map keeps: every cell a tile of the sheet, a finish line and a
// checkpoint, the start on the course and not on a wall. Empty when the map keeps them.
std::string CheckCourseMap(const TTileMap& map, int sheet_tiles, std::int32_t start_x,
                           std::int32_t start_y);

// The number of 32 × 32 tiles of an 8-bit picture file, or what is wrong with it.
struct SheetTiles {
  int Tiles = 0;
  std::string Error;
};
SheetTiles CountSheetTiles(const std::string& picture_file);
