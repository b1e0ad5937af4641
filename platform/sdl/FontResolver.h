// Finding the font file for a requested family through fontconfig.
//
// The game asks for Windows families such as "ＭＳ Ｐゴシック", which fontconfig has no alias
// for, and its texts are Japanese. A family installed under exactly the requested name is taken
// when it covers Japanese; otherwise the proportional Japanese Gothics are asked for by name,
// those with the metrics the game's fixed layouts were made for first, and only then any font
// covering Japanese. A bare request for Japanese would return the fixed-pitch IPAGothic, whose
// wide Latin letters do not fit the layouts.
#pragma once

#include <map>
#include <optional>
#include <string>

struct FontFile {
  std::string path;
  int index = 0;  // face within a collection
};

// The installed font of exactly that family (one of its family names, in any case), or nothing:
// fontconfig alone answers with its best match, whatever its family.
std::optional<FontFile> InstalledFamily(const std::string& family);

class FontResolver {
 public:
  // The font for the family, or nothing when no installed font covers Japanese. Cached.
  std::optional<FontFile> Resolve(const std::string& family);

 private:
  std::map<std::string, std::optional<FontFile>> cache_;
};
