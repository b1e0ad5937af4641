// The manual page, made from a troff template: each line ".\" table: NAME" of the template is
// replaced by that table of the command line (app/CommandLine.h), so the page lists what
// --help lists:
//   options    every option with its value and its line in the usage
//   keys       the keys and what they do
//   settings   the lines of the INI file's [Options] section
//   key-table  the game's own [Keys] lines
#pragma once

#include <string>

struct ManualPage {
  std::string Page;
  std::string Error;  // empty when every table of the template was known
};

ManualPage FillManualPage(const std::string& page_template);

// Text as troff prints it: backslashes and hyphens escaped, no line read as a request.
std::string TroffText(const std::string& text);
