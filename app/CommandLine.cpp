/*
 * Parses the program's arguments through one table of options and answers those that are settled
 * before the game starts. ParseCommandLine looks up each name in kOptions and lets the entry's
 * Apply store the value, stopping at the first error; AnswerCommandLine then prints the error, the
 * help or the version, or returns no status. The usage is built from the same table, so an entry
 * added there is both parsed and listed. UseStartOptions keeps the options in one shared object
 * that StartOptions hands out, so it has to run before anyone reads them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>

#include "BuildVersion.h"
#include "app/ProductName.h"
#include "app/Unit1.h"
#include "platform/media/KeyBindings.h"
#include "platform/present/WindowScale.h"
#include "platform/text/PrintableText.h"

namespace {

// Whatever was typed, the message stays one readable line. Appended rather than written as
// "'" + text, which GCC 12's optimizer misreads as an overlapping copy (-Wrestrict).
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  quoted += PrintableText(text);
  quoted += "'";
  return quoted;
}

// Each Apply is a lambda without captures, which is what lets it become a plain function pointer.
// It returns an empty string for success and otherwise the words that follow the option's name in
// the error. The array's size is written out, so a new entry needs the number raised too.
const std::array<CommandLineOption, 11> kOptions{{
    {"--help", nullptr, "show this help and exit",
     [](CommandLine& line, const std::string&) {
       line.Help = true;
       return std::string();
     }},
    {"--version", nullptr, "show the version and exit",
     [](CommandLine& line, const std::string&) {
       line.Version = true;
       return std::string();
     }},
    {"--no-ghost", nullptr, "race without the ghost car of the best run",
     [](CommandLine& line, const std::string&) {
       line.NoGhost = true;
       return std::string();
     }},
    {"--scale", "N", "draw the windows N times their size (1 to 8; 0 fits them to the screen)",
     [](CommandLine& line, const std::string& value) {
       line.Scale = ParseWindowScale(value);
       // The test asks whether a scale was parsed at all, not whether it is nonzero, so 0 is
       // accepted.
       return line.Scale ? std::string() : Quoted(value) + " is not 0 to 8";
     }},
    {"--course", "NAME", "race the course NAME (see --list-courses) and keep it chosen",
     [](CommandLine& line, const std::string& value) {
       // The name is stored as typed; whether such a course is installed is not looked up during
       // parsing.
       line.Course = value;
       return std::string();
     }},
    {"--list-courses", nullptr, "list the installed courses and exit",
     [](CommandLine& line, const std::string&) {
       line.ListCourses = true;
       return std::string();
     }},
    {"--fullscreen", nullptr, "start filling the screen (F11 or Alt+Enter switches)",
     [](CommandLine& line, const std::string&) {
       line.Fullscreen = true;
       return std::string();
     }},
    {"--lang", "LANG", "the game's texts and pictures in LANG: ja (Japanese, the game's own) or en",
     [](CommandLine& line, const std::string& value) {
       line.Lang = ParseLanguage(value);
       return line.Lang ? std::string() : Quoted(value) + " is not ja or en";
     }},
    {"--ghost", "FILE", "race against the run in FILE (a BestRun.dat of this course)",
     [](CommandLine& line, const std::string& value) {
       line.Ghost = value;
       return std::string();
     }},
    {"--replay", "FILE", "watch the run in FILE (a BestRun.dat) on its course",
     [](CommandLine& line, const std::string& value) {
       line.Replay = value;
       return std::string();
     }},
    {"--records", "[COURSE]", "print the best ten times of each course (or of COURSE) and exit",
     [](CommandLine& line, const std::string& value) {
       line.Records = true;
       // An empty value leaves the course unset, so "--records=" asks for every course just as
       // "--records" does.
       if (!value.empty()) line.RecordsCourse = value;
       return std::string();
     }},
}};

// The null test has to come first, since an option without a value has no text to look into.
bool ValueMayBeLeftOut(const CommandLineOption& option) {
  return option.Value && option.Value[0] == '[';
}

// Names must match in full, so "--full" does not find "--fullscreen". The pointer leads into the
// constant table and stays valid for the whole run.
const CommandLineOption* FindOption(const std::string& name) {
  for (const CommandLineOption& option : kOptions) {
    if (name == option.Name) return &option;
  }
  return nullptr;
}

std::string FolderText(const std::string& folder) {
  return folder.empty() ? "the current folder" : folder;
}

const std::array<HelpEntry, 6> kKeys{{
    {"steer", "arrow keys, K J H L, keypad 8 2 4 6, joystick stick"},
    {"diagonals", "two directions at once"},
    {"start, go on", "Z, Space, joystick button 1"},
    {"menu commands", "Alt and the underlined letter"},
    {"window size", "Ctrl with + and -; Ctrl+0 fits it to the screen again"},
    {"fullscreen", "F11 or Alt+Enter, on and off"},
}};

const std::array<HelpEntry, 7> kSettings{{
    {"Ghost=0", "no ghost car of the best run"},
    {"Splits=0", "no split times against the best run"},
    {"Scale=N", "the windows N times their size (1 to 8; 0 fits them to the screen)"},
    {"Course=NAME", "the course chosen last (Left and Right at the title choose)"},
    {"Fullscreen=1", "start filling the screen"},
    {"Language=en", "the game in English (ja, the default, in Japanese)"},
    {"History=0", "no table of the races finished (Runs.tsv)"},
}};

// Each line of the text two spaces in.
std::string Indented(const std::string& lines) {
  std::string text;
  for (std::size_t at = 0; at < lines.size();) {
    // The last line may lack its newline: find then gives npos, and the minimum brings it down to
    // the last character. "ab\ncd" ends its lines at 2 and 4. Empty text never enters the loop, so
    // size() - 1 cannot wrap.
    const std::size_t end = std::min(lines.find('\n', at), lines.size() - 1);
    text += "  " + lines.substr(at, end + 1 - at);
    at = end + 1;
  }
  return text;
}

// The entries in two columns, the meanings one column apart from the longest name.
std::string HelpTableText(std::span<const HelpEntry> entries) {
  std::size_t width = 0;
  for (const HelpEntry& entry : entries) width = std::max(width, std::strlen(entry.Name));
  std::string text;
  for (const HelpEntry& entry : entries) {
    const std::string name = entry.Name;
    // The meanings start at column 18, or two past the longest name when that is further. In the
    // key table the longest name has 13 characters, so 18 holds and "steer" is followed by 13
    // spaces. The width is at least the name's length plus two, so the subtraction cannot wrap.
    text += name + std::string(std::max<std::size_t>(width + 2, 18) - name.size(), ' ') +
            entry.Meaning + "\n";
  }
  return text;
}

// The object is made on first use, so it is ready even for code that runs during static
// initialization. Until UseStartOptions is called it holds the defaults.
CommandLine& Options() {
  static CommandLine line;
  return line;
}

}  // namespace

std::span<const CommandLineOption> CommandLineOptions() {
  return kOptions;
}

std::span<const HelpEntry> KeyHelp() {
  return kKeys;
}

std::span<const HelpEntry> SettingHelp() {
  return kSettings;
}

// The table is loaded into a keyboard made just for this text, so the call needs no keyboard
// already in use.
std::string DesignKeyTableText() {
  TKeyboard keyboard;
  keyboard.LoadAssigns(DXInput1KeyAssigns);
  return KeyTableText(keyboard.Assigns);
}

std::string UsageName(const CommandLineOption& option) {
  return option.Value ? std::string(option.Name) + " " + option.Value : option.Name;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.find('=');
    // Only an argument with two dashes is split, and at its first '=': "--course=a=b" gives the
    // name "--course" and the value "a=b". Something like "x=y" stays whole and is reported whole.
    const bool joined = argument.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = joined ? argument.substr(0, equals) : argument;
    const CommandLineOption* option = FindOption(name);
    if (!option) {
      parsed.Error = argument.rfind("-", 0) == 0 ? "unknown option " + Quoted(name)
                                                 : "unexpected argument " + Quoted(argument);
      return parsed;
    }
    std::string value;
    // A joined value comes first because it serves required and optional values alike, and it may
    // be empty.
    if (option->Value && joined) {
      value = argument.substr(equals + 1);
    } else if (ValueMayBeLeftOut(*option)) {
      // The next argument is taken only when it does not begin with a dash. In "--records --help"
      // the second one stays for the next round of the loop, while in "--records oval" the
      // increment skips "oval".
      if (i + 1 < arguments.size() && arguments[i + 1].rfind("-", 0) != 0) value = arguments[++i];
    } else if (option->Value) {
      if (i + 1 == arguments.size()) {
        parsed.Error = "option " + Quoted(name) + " needs a value (" + option->Value + ")";
        return parsed;
      }
      // A required value is taken whatever it looks like, so "--course --help" asks for a course
      // named "--help".
      value = arguments[++i];
    } else if (joined) {
      parsed.Error = "option " + Quoted(name) + " takes no value";
      return parsed;
    }
    // An option given twice is applied twice, so "--scale 2 --scale 3" ends with 3.
    const std::string wrong = option->Apply(parsed.Line, value);
    if (!wrong.empty()) {
      parsed.Error = "option " + Quoted(name) + ": " + wrong;
      return parsed;
    }
  }
  const CommandLine& line = parsed.Line;
  // Conflicts are looked for after all arguments are stored, so the order in which the options
  // were typed does not matter.
  if (line.Ghost && line.NoGhost) {
    parsed.Error = "options '--ghost' and '--no-ghost' cannot be used together";
  } else if (line.Replay && (line.Ghost || line.Course)) {
    parsed.Error = "option '--replay' races no ghost and chooses its course itself";
  }
  return parsed;
}

std::string UsageText(const FileLocations& where) {
  // The help column follows the longest usage name. That is "--records [COURSE]" with 18
  // characters, so "--help" is padded with 14 spaces.
  std::size_t width = 0;
  for (const CommandLineOption& option : kOptions) {
    width = std::max(width, UsageName(option).size());
  }
  std::string text =
      "Usage: velmorta [OPTION]...\n"
      "A racing game seen from above: three laps of a walled circuit against the clock.\n"
      "Without options the game starts.\n"
      "\n"
      "Options:\n";
  for (const CommandLineOption& option : kOptions) {
    const std::string name = UsageName(option);
    text += "  " + name + std::string(width - name.size() + 2, ' ') + option.Help + "\n";
  }
  // The courses line names the record folder's courses as well only when that folder differs from
  // the data folder, which keeps one place from being listed twice.
  text +=
      "\nKeys:\n" + Indented(HelpTableText(KeyHelp())) +
      "\nSettings in the INI file's [Options] section:\n" + Indented(HelpTableText(SettingHelp())) +
      "\n"
      "The key table; a line in the INI file's [Keys] section gives a state up to three\n"
      "keys of its own, named as SDL names them:\n" +
      Indented(DesignKeyTableText()) +
      "\n"
      "Files:\n"
      "  game data         " +
      FolderText(where.DataFolder) +
      "\n"
      "  best time         " +
      FolderText(where.RecordFolder) +
      "\n"
      "  finished races    " +
      PathIn(where.RecordFolder, "Runs.tsv") +
      "\n"
      "  courses           " +
      PathIn(where.DataFolder, "courses") +
      (where.RecordFolder != where.DataFolder ? ", " + PathIn(where.RecordFolder, "courses") : "") +
      "\n"
      "  window position   " +
      where.IniFile + "\n";
  return text;
}

std::string VersionText() {
  // The build version is joined to its neighbours as adjacent literals, so the macro has to expand
  // to a string literal.
  return std::string(kProductName) + "\nbuild " VELMORTA_BUILD_VERSION "\n";
}

// An error outranks the rest: "--help --bogus" prints the error and gives 2, not the help. Help
// comes before the version when both are asked for. The options --list-courses and --records get
// no status here; their flags are left for the caller.
std::optional<int> AnswerCommandLine(const ParsedCommandLine& parsed, const FileLocations& where,
                                     std::ostream& out, std::ostream& err) {
  if (!parsed.Error.empty()) {
    err << "velmorta: " << parsed.Error << "\nTry 'velmorta --help' for more information.\n";
    return 2;
  }
  if (parsed.Line.Help) {
    out << UsageText(where);
    return 0;
  }
  if (parsed.Line.Version) {
    out << VersionText();
    return 0;
  }
  return std::nullopt;
}

const CommandLine& StartOptions() {
  return Options();
}

void UseStartOptions(const CommandLine& line) {
  // This copies into the shared object, so the argument may be a temporary, and references handed
  // out earlier by StartOptions see the new values.
  Options() = line;
}
