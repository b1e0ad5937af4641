// Course folders: the .tmx forms read as the .map gives the same cells, each fault of a folder
// is named and leaves the folder out, and the list takes the player's courses after the shipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Course.h"
#include "app/CourseList.h"
#include "app/TmxMap.h"
#include "engine/MapFile.h"
#include "platform/files/Files.h"
#include "tests/ShippedData.h"
#include "tests/TempDir.h"
#include "tools/lib/TileSheet.h"
#include "tools/lib/TmxWriter.h"

namespace {
const std::string kData = ShippedData().string();

// The designed map is decoded once, on the first call, and the same cells are handed out by
// reference from then on. The map of 65536 cells lives on the heap, and a test that needs a
// changed map must copy it first.
const TTileMap& DesignedCells() {
  static const auto map = [] {
    auto cells = std::make_unique<TTileMap>();
    const FileBytes file = ReadFileBytes(kData + "/Corce1.map", kMaxMapFileBytes);
    DecodeMapRuns(file.bytes.data(), file.bytes.size(), *cells);
    return cells;
  }();
  return *map;
}

// Writes the cells as .tmx text in the given layer form, with the column and tile counts of the
// designed sheet, so that the tests change a text known to read well.
std::string Tmx(const TTileMap& map, TmxLayerForm form) {
  return WriteTmx(map, form, kTileSheetColumns, kTileSheetTiles);
}

// Gives the reader the bytes of the text and returns its fault, which is empty when the map was
// read. The text must outlive the call only.
std::string ReadTmxText(const std::string& text, TTileMap& map) {
  return ReadTmxMap(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), map);
}

// The start 308,96 falls in column 308 / 32 = 9, row 96 / 32 = 3, a road cell of the designed map,
// so a folder with this file has no fault of its own.
const char* const kGoodIni =
    "[Course]\nName=ﾃｽﾄ\nName[en]=Test\nAuthor=A. Player\nStart=308,96\nHeading=1\n";

// A whole course folder: the designed sheet and map under a name of its own.
void MakeCourse(const std::filesystem::path& folder, const std::string& ini = kGoodIni) {
  // A folder can be made only once: copy_file throws when the target exists. No course.tmx is
  // written, so Corce1.map is what gets read until a test adds one.
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(kData + "/map.bmp", folder / "map.bmp");
  std::filesystem::copy_file(kData + "/Corce1.map", folder / "Corce1.map");
  WriteFile((folder / "course.ini").string(), ini);
}

// Loads the folder under its own name as the id and keeps only the fault; the loaded course is
// dropped.
std::string LoadFault(const std::filesystem::path& folder) {
  Course course;
  return LoadCourse(folder.string(), folder.filename().string(), course);
}
}  // namespace

TEST(TmxMap, EveryLayerFormGivesTheCellsOfTheMapFile) {
  for (const TmxLayerForm form :
       {TmxLayerForm::Csv, TmxLayerForm::Base64, TmxLayerForm::Zlib, TmxLayerForm::Gzip}) {
    auto map = std::make_unique<TTileMap>();
    // No cell of the designed map is -7, so a cell the reader failed to write would show in the
    // comparison below.
    map->fill(-7);
    EXPECT_EQ(ReadTmxText(Tmx(DesignedCells(), form), *map), "") << static_cast<int>(form);
    EXPECT_TRUE(*map == DesignedCells()) << static_cast<int>(form);
  }
}

TEST(TmxMap, CellsRunRowByRowIntoTheColumnOrderOfTheMap) {
  // Cell 1 of the layer is column 1 row 0, cell 256 is column 0 row 1.
  auto cells = std::make_unique<TTileMap>();
  // The two odd cells mirror each other across the diagonal and differ in value, so a reader or
  // writer that swaps columns and rows gives 1 where 9 belongs.
  cells->fill(2);
  (*cells)[MapIndex(1, 0)] = 9;
  (*cells)[MapIndex(0, 1)] = 1;
  std::string text = Tmx(*cells, TmxLayerForm::Csv);
  // Ids in the layer are one above the tile numbers, as 0 stands for an empty cell: tiles 2, 9, 2
  // are written 3,10,3. The 22 skips the data tag and its line break.
  EXPECT_EQ(text.substr(text.find("<data encoding=\"csv\">\n") + 22, 6), "3,10,3");
  auto read = std::make_unique<TTileMap>();
  ASSERT_EQ(ReadTmxText(text, *read), "");
  EXPECT_EQ((*read)[MapIndex(1, 0)], 9);
  EXPECT_EQ((*read)[MapIndex(0, 1)], 1);
}

TEST(TmxMap, EachFaultIsNamed) {
  const std::string csv = Tmx(DesignedCells(), TmxLayerForm::Csv);
  const std::string zlib = Tmx(DesignedCells(), TmxLayerForm::Zlib);
  // Changes the first occurrence only. If the writer no longer puts out the sought text, find
  // gives npos and replace throws, so a case cannot pass on an unchanged file.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  // The place of the first base64 character: the sought text, with its line break and three spaces
  // of indent, is 23 characters long.
  const std::size_t data_at = zlib.find("compression=\"zlib\">\n   ") + 23;
  // The layer with its first cell, column 0 row 0, written as `id`.
  auto first_cell = [&csv](const std::string& id) {
    // The first id runs from behind the 22 characters of the data tag up to the first comma, which
    // stays. So an empty id leaves one cell too few and "21,21" makes one too many.
    const std::size_t at = csv.find("<data encoding=\"csv\">\n") + 22;
    return std::string(csv).replace(at, csv.find(',', at) - at, id);
  };
  struct Case {
    const char* what;
    std::string text;
    const char* fault;
  };
  // Each text has one fault, and the rest stays well formed: a renamed element gets its closing
  // tag renamed too. The sought texts reach on to tilewidth or infinite to hit the map element and
  // not the layer. The flipped id 2147483669 is 2147483648 + 21, the top bit that marks a
  // horizontal flip in TMX. Eight times A is valid base64 for six zero bytes, so it passes that
  // step and fails in zlib, while * already fails as base64.
  const std::vector<Case> cases = {
      {"not XML", "<map", "not XML: Error parsing start element tag"},
      {"another root", "<course/>", "no <map> element"},
      {"a smaller map",
       replaced(csv, "width=\"256\" height=\"256\" tilewidth",
                "width=\"255\" height=\"256\" tilewidth"),
       "the map is not 256 x 256 cells"},
      {"16-pixel tiles",
       replaced(csv, "tilewidth=\"32\" tileheight=\"32\" infinite",
                "tilewidth=\"16\" tileheight=\"32\" infinite"),
       "the tiles are not 32 x 32 pixels"},
      {"isometric", replaced(csv, "orthogonal", "isometric"), "the map is not orthogonal"},
      {"infinite", replaced(csv, "infinite=\"0\"", "infinite=\"1\""), "the map is infinite"},
      {"no tileset",
       replaced(replaced(csv, "<tileset firstgid", "<tiles firstgid"), "</tileset>", "</tiles>"),
       "the map has no tileset"},
      {"two tilesets",
       replaced(csv, " <layer", " <tileset firstgid=\"30\" source=\"x.tsx\"/>\n <layer"),
       "the map uses more than one tileset"},
      {"two layers", replaced(csv, "</map>", " <layer width=\"256\" height=\"256\"/>\n</map>"),
       "the map has more than one tile layer"},
      {"an object layer", replaced(csv, "</map>", " <objectgroup/>\n</map>"),
       "the map holds a layer other than its one tile layer"},
      {"no layer", replaced(replaced(csv, "<layer id", "<leyer id"), "</layer>", "</leyer>"),
       "the map has no tile layer"},
      {"XML tiles", replaced(csv, " encoding=\"csv\"", ""),
       "the layer is XML tiles, not CSV or base64"},
      {"one cell short", first_cell(""), "the layer does not hold 65536 cells"},
      {"one cell more", first_cell("21,21"), "the CSV layer holds something other than tile ids"},
      {"a letter", first_cell("x"), "the CSV layer holds something other than tile ids"},
      {"an empty cell", first_cell("0"), "the cell at column 0 row 0 is empty"},
      {"a flipped tile", first_cell("2147483669"),
       "the tile at column 0 row 0 is flipped or turned"},
      {"zstd", replaced(zlib, "\"zlib\"", "\"zstd\""),
       "the layer's compression zstd is not zlib or gzip"},
      {"damaged zlib", std::string(zlib).replace(data_at, 8, "AAAAAAAA"),
       "the compressed layer is damaged or not 256 x 256"},
      {"bad base64", std::string(zlib).replace(data_at, 1, "*"), "the base64 layer is damaged"},
  };
  for (const Case& c : cases) {
    auto map = std::make_unique<TTileMap>();
    EXPECT_EQ(ReadTmxText(c.text, *map), c.fault) << c.what;
  }
}

TEST(TmxMap, AFileBeyondTheBoundIsRefusedUnread) {
  // Blanks alone would be reported as not XML if they were parsed; the fault about the size shows
  // that the length is checked first.
  const std::string huge(kMaxTmxFileBytes + 1, ' ');
  auto map = std::make_unique<TTileMap>();
  EXPECT_EQ(ReadTmxText(huge, *map), "the file is larger than 4 MiB");
}

TEST(CourseFolder, AWholeFolderLoadsWithItsNamesStartAndCells) {
  TempDir dir;
  MakeCourse(dir.path() / "test");
  // Replaces the good course.ini with other values, so that start and heading are seen to come
  // from the file. The start 340,100 is in column 10, row 3, the finish line, which is allowed
  // because only walls are refused.
  WriteFile(dir / "test/course.ini",
            "[Course]\nName=ﾃｽﾄ\nName[en]=Test\nAuthor=A. Player\nStart=340,100\nHeading=3\n");
  Course course;
  ASSERT_EQ(LoadCourse(dir / "test", "test", course), "");
  EXPECT_EQ(course.Name, "ﾃｽﾄ");
  EXPECT_EQ(course.NameEn, "Test");
  EXPECT_EQ(course.Author, "A. Player");
  EXPECT_EQ(course.StartX, 340);
  EXPECT_EQ(course.StartY, 100);
  EXPECT_EQ(course.Heading, 3);
  // Without cells the test has to stop here, as the next line dereferences them.
  ASSERT_TRUE(course.Cells);
  EXPECT_TRUE(*course.Cells == DesignedCells());
  EXPECT_EQ(course.MapFile(), dir / "test/Corce1.map");
  EXPECT_EQ(course.PictureFile(), dir / "test/map.bmp");

  // A course.tmx beside it is the one read.
  auto other = std::make_unique<TTileMap>(DesignedCells());
  (*other)[MapIndex(20, 3)] = 10;
  WriteFile(dir / "test/course.tmx", Tmx(*other, TmxLayerForm::Zlib));
  // Loaded into the same Course again: cells and map file must be those of the second load, though
  // Corce1.map is still in the folder.
  ASSERT_EQ(LoadCourse(dir / "test", "test", course), "");
  EXPECT_EQ((*course.Cells)[MapIndex(20, 3)], 10);
  EXPECT_EQ(course.MapFile(), dir / "test/course.tmx");
}

TEST(CourseFolder, EachFaultLeavesTheFolderOutNamed) {
  auto without_finish = std::make_unique<TTileMap>(DesignedCells());
  auto without_checkpoint = std::make_unique<TTileMap>(DesignedCells());
  // Tile 1 is the finish line and tile 9 the checkpoint. Turning each of them into tile 2 takes
  // away one thing only, and the start cell remains road.
  for (std::int32_t& cell : *without_finish) cell = cell == 1 ? 2 : cell;
  for (std::int32_t& cell : *without_checkpoint) cell = cell == 9 ? 2 : cell;
  // Tiles count from 0, so the number of tiles on the sheet, 25, is the first number that names
  // none.
  auto beyond_sheet = std::make_unique<TTileMap>(DesignedCells());
  (*beyond_sheet)[MapIndex(200, 100)] = kTileSheetTiles;
  const std::string ini_head = "[Course]\nName=ﾃｽﾄ\n";
  struct Case {
    const char* what;
    // Spoils a whole folder in one way. What the functions capture by reference are locals of this
    // test, which outlive the loop that calls them.
    std::function<void(const std::filesystem::path&)> spoil;
    std::string fault;
  };
  const std::vector<Case> cases = {
      {"no course.ini", [](auto f) { std::filesystem::remove(f / "course.ini"); }, "no course.ini"},
      {"no name",
       [&](auto f) {
         WriteFile((f / "course.ini").string(), "[Course]\nStart=308,96\nHeading=1\n");
       },
       "course.ini names no Name in [Course]"},
      {"a long name",
       [&](auto f) {
         // 41 bytes, one more than a name may have.
         WriteFile((f / "course.ini").string(),
                   "[Course]\nName=" + std::string(41, 'x') + "\nStart=308,96\nHeading=1\n");
       },
       "a name in course.ini is longer than 40 bytes"},
      {"no start",
       [&](auto f) { WriteFile((f / "course.ini").string(), ini_head + "Heading=1\n"); },
       "course.ini's Start is not x,y"},
      {"a start outside",
       [&](auto f) {
         // The map is 256 cells of 32 pixels wide, so x runs from 0 to 8191 and 8192 is the first
         // value outside.
         WriteFile((f / "course.ini").string(), ini_head + "Start=8192,5\nHeading=1\n");
       },
       "the start lies outside the course's 8192 x 8192 pixels"},
      {"heading 9",
       [&](auto f) {
         WriteFile((f / "course.ini").string(), ini_head + "Start=308,96\nHeading=9\n");
       },
       "course.ini's Heading is not 1 to 8"},
      {"a start on a wall",
       [&](auto f) {
         // 10 / 32 is 0 both ways: the start is in the corner cell, column 0 row 0, which is a
         // wall.
         WriteFile((f / "course.ini").string(), ini_head + "Start=10,10\nHeading=1\n");
       },
       "the start is on a wall"},
      {"no sheet", [](auto f) { std::filesystem::remove(f / "map.bmp"); }, "no map.bmp"},
      {"a sheet that is a link",
       [](auto f) {
         // The sheet has to go first, since create_symlink throws when the name is taken. The link
         // leads to a good sheet, so being a link is its one fault.
         std::filesystem::remove(f / "map.bmp");
         std::filesystem::create_symlink(kData + "/map.bmp", f / "map.bmp");
       },
       "map.bmp is a link"},
      {"a sheet of another kind", [](auto f) { WriteFile((f / "map.bmp").string(), "GIF89a"); },
       "map.bmp is not a bitmap"},
      {"no map", [](auto f) { std::filesystem::remove(f / "Corce1.map"); },
       "no course map (course.tmx or Corce1.map)"},
      {"a map cut short",
       [](auto f) { WriteFile((f / "Corce1.map").string(), std::string("\x82\x80\x84", 3)); },
       "Corce1.map ends before the map's 65536 cells"},
      {"a map of 255 columns",
       [](auto f) {
         std::string text = Tmx(DesignedCells(), TmxLayerForm::Csv);
         // The first width in the text is that of the map element; width="256" with its quotes is
         // 11 characters. Corce1.map beside it is still good, yet the fault is reported: a bad
         // course.tmx does not fall back to it.
         text.replace(text.find("width=\"256\""), 11, "width=\"255\"");
         WriteFile((f / "course.tmx").string(), text);
       },
       "course.tmx: the map is not 256 x 256 cells"},
      {"no finish line",
       [&](auto f) {
         WriteFile((f / "course.tmx").string(), Tmx(*without_finish, TmxLayerForm::Zlib));
       },
       "no finish line"},
      {"no checkpoint",
       [&](auto f) {
         WriteFile((f / "course.tmx").string(), Tmx(*without_checkpoint, TmxLayerForm::Csv));
       },
       "no checkpoint"},
      {"a tile the sheet lacks",
       [&](auto f) {
         WriteFile((f / "course.tmx").string(), Tmx(*beyond_sheet, TmxLayerForm::Base64));
       },
       "tile 25 at column 200 row 100 is not on the sheet"},
  };
  for (const Case& c : cases) {
    // Each case has a fresh folder tree, so no spoiling carries over to the next.
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "courses" / "spoilt";
    // The neighbour stays whole, to show that one bad folder costs only itself.
    MakeCourse(dir.path() / "courses" / "good");
    MakeCourse(folder);
    c.spoil(folder);
    EXPECT_EQ(LoadFault(folder), c.fault) << c.what;
    // The list goes on without it, one line naming the folder and the fault.
    std::ostringstream warnings;
    const std::vector<Course> courses = FindCourses({dir / "courses", ""}, warnings);
    // The designed course and the good one. The test must stop on another count, because the lines
    // below index the list.
    ASSERT_EQ(courses.size(), 2u) << c.what;
    EXPECT_EQ(courses[0].Id, kDesignedCourseId);
    EXPECT_EQ(courses[1].Id, "good");
    // The whole text is compared, so a second warning, or one about the good course, fails too.
    EXPECT_EQ(warnings.str(),
              "velmorta: course " + folder.string() + " left out: " + c.fault + "\n")
        << c.what;
  }
}

TEST(CourseFolder, FolderNamesArePlainIdsNeverPaths) {
  for (const char* id : {"fast", "long-boost_2", "a"}) EXPECT_TRUE(IsCourseId(id)) << id;
  // Allowed characters are not enough: a leading '-' and the name corce1 are refused as well, and
  // the last name is 33 characters long, one over the limit.
  for (const char* id : {"", "Fast", "..", "a/b", "-x", "corce1", "ｺｰｽ", "a b",
                         "abcdefghijklmnopqrstuvwxyz0123456"}) {
    EXPECT_FALSE(IsCourseId(id)) << id;
  }
  TempDir dir;
  // Whole but for the capital letter, so the fault can only come from the folder's name.
  MakeCourse(dir.path() / "Upper");
  EXPECT_EQ(LoadFault(dir.path() / "Upper"),
            "the folder's name is not up to 32 lower-case letters, digits, '-' and '_'");
}

TEST(CourseList, ThePlayersCoursesFollowTheShippedOnesAndRecordFoldersPassQuietly) {
  TempDir shipped;
  TempDir player;
  MakeCourse(shipped.path() / "beta");
  MakeCourse(shipped.path() / "alpha");
  MakeCourse(player.path() / "mine");
  // The record folder of a shipped course, and a player's course of a shipped course's name.
  std::filesystem::create_directories(player.path() / "alpha");
  // A folder holding a record but no course files is not a damaged course: it must bring neither
  // an entry nor a warning.
  WriteFile(player / "alpha/BestTime.dat", std::string(12, '\0'));
  MakeCourse(player.path() / "beta");
  std::ostringstream warnings;
  const std::vector<Course> courses = FindCourses({shipped.path(), player.path()}, warnings);
  std::vector<std::string> ids;
  for (const Course& course : courses) ids.push_back(course.Id);
  // The designed course leads, then the shipped ones by name, although beta was made before alpha,
  // then the player's. The shipped beta wins over the player's, which is left out with a warning.
  EXPECT_EQ(ids, (std::vector<std::string>{kDesignedCourseId, "alpha", "beta", "mine"}));
  EXPECT_EQ(warnings.str(), "velmorta: course " + (player / "beta") +
                                " left out: a course of that name comes first\n");
  EXPECT_EQ(courses[3].Folder, player / "mine");
  EXPECT_EQ(FindCourseIndex(courses, "mine"), 3);
  EXPECT_EQ(FindCourseIndex(courses, "none"), -1);
  // The designed course keeps its record in the root itself, another course in courses/ and its id
  // below it. The place follows from the id, not from the folder the course was loaded from.
  EXPECT_EQ(CourseRecordFolder("/rec", courses[0]), "/rec");
  EXPECT_EQ(CourseRecordFolder("/rec", courses[3]), "/rec/courses/mine");
  EXPECT_EQ(CourseRecordFolder("", courses[1]), "courses/alpha");
}

TEST(CourseList, NoCoursesFolderLeavesTheDesignedCourseAlone) {
  TempDir dir;
  std::ostringstream warnings;
  // Neither folder exists. That is no fault, so nothing is warned of and the list still holds the
  // designed course.
  const std::vector<Course> courses = FindCourses({dir / "courses", dir / "mine"}, warnings);
  ASSERT_EQ(courses.size(), 1u);
  EXPECT_TRUE(courses[0].Designed());
  EXPECT_EQ(courses[0].MapFile(), "Corce1.map");
  EXPECT_EQ(courses[0].PictureName(), "MAP");
  EXPECT_EQ(warnings.str(), "");
}
