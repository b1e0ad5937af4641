/*
 * Builds the page by copying the template line by line and putting generated troff in place of
 * each table marker. The table builders take their entries from the command line's own lists and
 * pass the text through TroffText before adding the macros, so the macros' own backslashes stay
 * unescaped.
 */
#include "tools/lib/ManualPage.h"

#include <span>
#include <sstream>

#include "app/CommandLine.h"

namespace {

// A line of the usage as a sentence of the page.
std::string Sentence(const std::string& text) {
  // Escaping comes first, so text that began with a hyphen now begins with a backslash and is not
  // capitalised.
  std::string out = TroffText(text);
  if (!out.empty() && out.front() >= 'a' && out.front() <= 'z') out.front() -= 'a' - 'A';
  return out + ".";
}

// The tables are appended piece by piece: "literal" + text is what GCC 12's optimizer misreads as
// an overlapping copy (-Wrestrict).
std::string OptionsTable() {
  std::string text;
  for (const CommandLineOption& option : CommandLineOptions()) {
    // .TP takes the next line as the hanging tag and what follows as its indented text, so the tag
    // must stay on one line.
    text += ".TP\n\\fB";
    text += TroffText(option.Name);
    text += "\\fR";
    if (option.Value) {
      text += " \\fI";
      text += TroffText(option.Value);
      text += "\\fR";
    }
    text += "\n";
    text += Sentence(option.Help);
    text += "\n";
  }
  return text;
}

// Each entry's bold part first, then the sentence that explains it.
std::string EntryTable(std::span<const HelpEntry> entries, bool keys) {
  // For the keys the two fields swap roles: Meaning becomes the bold tag and Name the sentence.
  std::string text;
  for (const HelpEntry& entry : entries) {
    text += ".TP\n.B ";
    text += TroffText(keys ? entry.Meaning : entry.Name);
    text += "\n";
    text += Sentence(keys ? entry.Name : entry.Meaning);
    text += "\n";
  }
  return text;
}

std::string KeyTable() {
  // .nf stops troff from joining lines, which keeps the table's own line breaks; .fi and .RE undo
  // the no-fill mode and the indent afterwards.
  std::string text = ".RS\n.nf\n";
  std::istringstream lines(DesignKeyTableText());
  for (std::string line; std::getline(lines, line);) {
    text += TroffText(line);
    text += "\n";
  }
  text += ".fi\n.RE\n";
  return text;
}

}  // namespace

std::string TroffText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // A leading dot or quote would make the line a request; the zero-width \& in front prevents
  // that. It goes in after the loop, or its backslash would be escaped too. Only the start of the
  // whole text is guarded, so callers pass one line at a time.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

ManualPage FillManualPage(const std::string& page_template) {
  const std::string marker = ".\\\" table: ";
  ManualPage made;
  std::istringstream lines(page_template);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(marker, 0) != 0) {
      made.Page += line + "\n";
      continue;
    }
    const std::string name = line.substr(marker.size());
    if (name == "options") {
      made.Page += OptionsTable();
    } else if (name == "keys") {
      made.Page += EntryTable(KeyHelp(), true);
    } else if (name == "settings") {
      made.Page += EntryTable(SettingHelp(), false);
    } else if (name == "key-table") {
      made.Page += KeyTable();
    } else if (made.Error.empty()) {
      // Only the first unknown name is kept, and the rest of the page is still made.
      made.Error = "no table '" + name + "'";
    }
  }
  return made;
}
