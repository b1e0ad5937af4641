/*
 * Loads a course from its folder and refuses it with a readable reason when something does not
 * fit. LoadCourse checks the id, course.ini, the picture and the map in turn; CheckCourseMap comes
 * last because it needs the start from course.ini and the tile count from the picture. The checks
 * answer with a text, empty when all is well, and the first one that is not empty ends the load.
 * The game's own course takes another way: DesignedCourse fills it in directly, and its files have
 * fixed names outside any course folder.
 */
#include "app/Course.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "app/Terrain.h"
#include "app/TmxMap.h"
#include "engine/MapFile.h"
#include "platform/files/FileErrors.h"
#include "platform/files/Files.h"
#include "platform/files/IniFiles.h"
#include "platform/files/LittleEndian.h"

namespace {
constexpr std::size_t kLongestId = 32;
constexpr std::size_t kLongestName = 40;
// The bitmap's file header and info header: width at 18, height at 22, bits per pixel at 28,
// compression at 30.
constexpr std::size_t kBmpHeaders = 54;
// More than course.ini ever needs.
constexpr std::size_t kLongestIni = 64 * 1024;

std::string InFolder(const std::string& folder, const char* name) {
  return folder + "/" + name;
}

// Why the name is not an ordinary file of the folder's own, or empty when it is one. A link
// could lead the game to read anywhere on the system.
std::string OwnFileProblem(const std::string& path, const char* name) {
  struct stat facts {};
  // lstat describes a link itself, where stat would follow it and describe its target, so the link
  // test below depends on this call.
  if (::lstat(path.c_str(), &facts) != 0) {
    return errno == ENOENT ? std::string("no ") + name
                           : std::string(name) + ": " + std::strerror(errno);
  }
  if (S_ISLNK(facts.st_mode)) return std::string(name) + " is a link";
  if (!S_ISREG(facts.st_mode)) return std::string(name) + " is not an ordinary file";
  return std::string();
}

// True for anything of that name, even a link or a folder. A course.tmx of the wrong kind is
// therefore still chosen and then refused by OwnFileProblem, instead of being passed over in
// favour of Corce1.map.
bool HasOwnFile(const std::string& folder, const char* name) {
  struct stat facts {};
  return ::lstat(InFolder(folder, name).c_str(), &facts) == 0;
}

std::string ReadProblem(const char* name, const FileBytes& file) {
  return std::string(name) + " cannot be read: " +
         (file.error == kNotARegularFile ? "not an ordinary file"
          : file.error == kFileTooLong   ? "too long"
                                         : std::strerror(file.error));
}

bool ParseNumber(const std::string& text, std::int32_t& value) {
  // Six characters, the minus included, allow -99999 to 999999, so the sum below cannot overflow.
  // Spaces and a plus sign are refused, and on failure the caller's value is left alone.
  if (text.empty() || text.size() > 6) return false;
  std::size_t at = text[0] == '-' ? 1 : 0;
  if (at == text.size()) return false;
  std::int32_t number = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return false;
    number = number * 10 + (text[at] - '0');
  }
  value = text[0] == '-' ? -number : number;
  return true;
}

bool IsPlainText(const std::string& text) {
  for (const char c : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
    // multi-byte letter would count as a control character.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

// The course is filled in step by step, so after a failure it may hold some of the values.
// LoadCourse therefore passes a local one.
std::string ReadCourseIni(const std::string& folder, Course& course) {
  const std::string path = InFolder(folder, "course.ini");
  if (std::string wrong = OwnFileProblem(path, "course.ini"); !wrong.empty()) return wrong;
  // The INI object reads an unreadable file as an empty one; the fault is told here instead.
  const FileBytes file = ReadFileBytes(path, kLongestIni);
  if (file.error != 0) return ReadProblem("course.ini", file);
  const TIniFile ini(path);
  course.Name = ini.ReadString("Course", "Name", "");
  course.NameEn = ini.ReadString("Course", "Name[en]", "");
  course.Author = ini.ReadString("Course", "Author", "");
  if (course.Name.empty()) return "course.ini names no Name in [Course]";
  for (const std::string* text : {&course.Name, &course.NameEn, &course.Author}) {
    if (!IsPlainText(*text)) return "course.ini holds control characters in a name";
  }
  // size() counts bytes, not letters: in UTF-8, where a kana takes three bytes, 13 of them fit
  // into 40.
  if (course.Name.size() > kLongestName || course.NameEn.size() > kLongestName) {
    return "a name in course.ini is longer than 40 bytes";
  }
  const std::string start = ini.ReadString("Course", "Start", "");
  const std::size_t comma = start.find(',');
  // "100,200" gives 100 and 200. "1,2,3" fails because everything after the first comma has to be
  // one number, and "100, 200" fails on the space.
  if (comma == std::string::npos || !ParseNumber(start.substr(0, comma), course.StartX) ||
      !ParseNumber(start.substr(comma + 1), course.StartY)) {
    return "course.ini's Start is not x,y";
  }
  if (course.StartX < 0 || course.StartY < 0 || course.StartX >= 8192 || course.StartY >= 8192) {
    return "the start lies outside the course's 8192 x 8192 pixels";
  }
  // A missing Heading reads as empty text, which is no number, so the key is required.
  if (!ParseNumber(ini.ReadString("Course", "Heading", ""), course.Heading) || course.Heading < 1 ||
      course.Heading > 8) {
    return "course.ini's Heading is not 1 to 8";
  }
  return std::string();
}

// course.tmx is preferred when both maps are there, the same choice as in Course::MapFile; the two
// have to stay in step.
std::string ReadCourseMap(const std::string& folder, TTileMap& map) {
  const char* name = HasOwnFile(folder, "course.tmx") ? "course.tmx" : "Corce1.map";
  const std::string path = InFolder(folder, name);
  if (std::string wrong = OwnFileProblem(path, name); !wrong.empty()) {
    // Corce1.map is also the name tried when neither map exists, so its absence means there is no
    // map at all and the message names both.
    return std::strcmp(name, "Corce1.map") == 0 && wrong == "no Corce1.map"
               ? "no course map (course.tmx or Corce1.map)"
               : wrong;
  }
  const bool tmx = std::strcmp(name, "course.tmx") == 0;
  const FileBytes file = ReadFileBytes(path, tmx ? kMaxTmxFileBytes : kMaxMapFileBytes);
  if (file.error != 0) return ReadProblem(name, file);
  if (tmx) {
    const std::string wrong = ReadTmxMap(file.bytes.data(), file.bytes.size(), map);
    return wrong.empty() ? wrong : "course.tmx: " + wrong;
  }
  // The runs have to fill the whole map; a smaller count means that the file ended early.
  if (DecodeMapRuns(file.bytes.data(), file.bytes.size(), map) != kMapCells) {
    return "Corce1.map ends before the map's 65536 cells";
  }
  return std::string();
}
}  // namespace

std::string Course::MapFile() const {
  if (Designed()) return "Corce1.map";
  return InFolder(Folder, HasOwnFile(Folder, "course.tmx") ? "course.tmx" : "Corce1.map");
}

// The name goes without its extension here, while PictureFile gives the same picture with it.
std::string Course::PictureName() const {
  return Designed() ? "MAP" : InFolder(Folder, "map");
}

std::string Course::PictureFile() const {
  return Designed() ? "map.bmp" : InFolder(Folder, "map.bmp");
}

Course DesignedCourse() {
  Course course;
  course.Id = kDesignedCourseId;
  course.Name = "ｺｰｽ1";
  course.NameEn = "Course 1";
  return course;
}

// Dots and slashes are outside the allowed letters, so an id cannot lead to another folder. The
// designed course's id is refused, so no folder can pass for that course. The test for empty text
// also has to come before id[0] is looked at.
bool IsCourseId(const std::string& id) {
  if (id.empty() || id.size() > kLongestId || id == kDesignedCourseId) return false;
  for (const char c : id) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
  }
  return id[0] != '-';
}

SheetTiles CountSheetTiles(const std::string& picture_file) {
  SheetTiles sheet;
  const FileBytes file = ReadFileBytes(picture_file, kBmpHeaders);
  // Only the headers are asked for, so any picture with pixels is longer than the limit; that
  // answer is expected and the bytes read are used.
  if (file.error != 0 && file.error != kFileTooLong) {
    sheet.Error = ReadProblem("map.bmp", file);
    return sheet;
  }
  const std::uint8_t* bytes = file.bytes.data();
  if (file.bytes.size() < kBmpHeaders || bytes[0] != 'B' || bytes[1] != 'M') {
    sheet.Error = "map.bmp is not a bitmap";
    return sheet;
  }
  const auto width = static_cast<std::int32_t>(LoadLE32(bytes + 18));
  const auto height = static_cast<std::int32_t>(LoadLE32(bytes + 22));
  // A bitmap stored top-down has a negative height and is refused with the zero ones. Bitmap rows
  // are padded to four bytes, so at 8 bits a width divisible by 4 leaves no padding between them.
  if (LoadLE16(bytes + 28) != 8 || LoadLE32(bytes + 30) != 0 || width <= 0 || height <= 0 ||
      width % 4 != 0 || width > 8192 || height > 8192) {
    sheet.Error = "map.bmp is not an uncompressed 8-bit picture up to 8192 x 8192";
    return sheet;
  }
  // Only whole tiles count: a picture of 100 x 64 pixels gives 3 * 2 = 6, and its last 4 columns
  // of pixels are left over.
  sheet.Tiles = (width / 32) * (height / 32);
  if (sheet.Tiles == 0) sheet.Error = "map.bmp holds no 32 x 32 tile";
  return sheet;
}

// Tiles are numbered from 0, so a sheet of 6 allows 0 to 5. The loop goes over the whole map even
// after a finish line and a checkpoint are found, because each cell's tile has to be on the sheet.
std::string CheckCourseMap(const TTileMap& map, int sheet_tiles, std::int32_t start_x,
                           std::int32_t start_y) {
  bool finish = false;
  bool checkpoint = false;
  for (int column = 0; column < kMapColumns; ++column) {
    for (int row = 0; row < kMapRows; ++row) {
      const std::int32_t tile = map[static_cast<std::size_t>(MapIndex(column, row))];
      if (tile < 0 || tile >= sheet_tiles) {
        return "tile " + std::to_string(tile) + " at column " + std::to_string(column) + " row " +
               std::to_string(row) + " is not on the sheet";
      }
      finish = finish || TerrainOf(tile) == Terrain::Finish;
      checkpoint = checkpoint || TerrainOf(tile) == Terrain::Checkpoint;
    }
  }
  if (!finish) return "no finish line";
  if (!checkpoint) return "no checkpoint";
  // The start is in pixels and a tile is 32 wide, so 100,40 falls in column 3, row 1. The cell's
  // tile was checked in the loop above.
  const Terrain start = TerrainOf(
      map[static_cast<std::size_t>(MapIndex(start_x / 32 % kMapColumns, start_y / 32 % kMapRows))]);
  if (start == Terrain::Wall) return "the start is on a wall";
  if (start == Terrain::None) return "the start is off the course";
  return std::string();
}

std::string LoadCourse(const std::string& folder, const std::string& id, Course& course) {
  if (!IsCourseId(id)) {
    return "the folder's name is not up to 32 lower-case letters, digits, '-' and '_'";
  }
  Course read;
  read.Id = id;
  read.Folder = folder;
  if (std::string wrong = ReadCourseIni(folder, read); !wrong.empty()) return wrong;
  const std::string picture = InFolder(folder, "map.bmp");
  // This has to come before CountSheetTiles, which opens the path without asking whether it is a
  // link.
  if (std::string wrong = OwnFileProblem(picture, "map.bmp"); !wrong.empty()) return wrong;
  const SheetTiles sheet = CountSheetTiles(picture);
  if (!sheet.Error.empty()) return sheet.Error;
  auto map = std::make_shared<TTileMap>();
  if (std::string wrong = ReadCourseMap(folder, *map); !wrong.empty()) return wrong;
  if (std::string wrong = CheckCourseMap(*map, sheet.Tiles, read.StartX, read.StartY);
      !wrong.empty()) {
    return wrong;
  }
  // The cells are handed over only after the last check, so a course that was loaded has a map
  // that passed them all.
  read.Cells = std::move(map);
  course = std::move(read);
  return std::string();
}
