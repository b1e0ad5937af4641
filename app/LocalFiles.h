// The game's files that hold words, in the language in use. The English ones lie in the data
// folder's "en/" under the Japanese ones' names (en/title001.bmp, en/tim001.bmp, en/Readme.txt);
// a file missing there leaves the Japanese one in its place.
#pragma once

#include <string>

#include "platform/text/Language.h"

struct LocalFileNames {
  std::string TitleBank = "Title";  // the character banks as the game puts them
  std::string EndingBank = "Tim";
  std::string Readme = "Readme.txt";
};

// Chooses the names for the language from the files in the current folder (the data folder).
void ChooseLocalFiles(Language language);
const LocalFileNames& LocalFiles();
