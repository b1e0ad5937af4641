#include "app/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ostream>

#include "BuildVersion.h"
#include "app/ProductName.h"
#include "app/Unit1.h"
#include "platform/KeyBindings.h"
#include "platform/PrintableText.h"
#include "platform/WindowScale.h"

namespace {

const std::array<CommandLineOption, 7> kOptions{{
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
       return line.Scale ? std::string() : "'" + PrintableText(value) + "' is not 0 to 8";
     }},
    {"--course", "NAME", "race the course NAME (see --list-courses) and keep it chosen",
     [](CommandLine& line, const std::string& value) {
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
}};

const CommandLineOption* FindOption(const std::string& name) {
  for (const CommandLineOption& option : kOptions) {
    if (name == option.Name) return &option;
  }
  return nullptr;
}

// Whatever was typed, the message stays one readable line.
std::string Quoted(const std::string& text) {
  return "'" + PrintableText(text) + "'";
}

std::string UsageName(const CommandLineOption& option) {
  return option.Value ? std::string(option.Name) + " " + option.Value : option.Name;
}

std::string FolderText(const std::string& folder) {
  return folder.empty() ? "the current folder" : folder;
}

std::string DesignKeyTableText() {
  TKeyboard keyboard;
  keyboard.LoadAssigns(DXInput1KeyAssigns);
  std::string text;
  const std::string table = KeyTableText(keyboard.Assigns);
  for (std::size_t at = 0; at < table.size();) {
    const std::size_t end = table.find('\n', at);
    text += "  " + table.substr(at, end + 1 - at);
    at = end + 1;
  }
  return text;
}

CommandLine& Options() {
  static CommandLine line;
  return line;
}

}  // namespace

std::span<const CommandLineOption> CommandLineOptions() {
  return kOptions;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::size_t equals = argument.find('=');
    const bool joined = argument.rfind("--", 0) == 0 && equals != std::string::npos;
    const std::string name = joined ? argument.substr(0, equals) : argument;
    const CommandLineOption* option = FindOption(name);
    if (!option) {
      parsed.Error = argument.rfind("-", 0) == 0 ? "unknown option " + Quoted(name)
                                                 : "unexpected argument " + Quoted(argument);
      return parsed;
    }
    std::string value;
    if (option->Value && joined) {
      value = argument.substr(equals + 1);
    } else if (option->Value) {
      if (i + 1 == arguments.size()) {
        parsed.Error = "option " + Quoted(name) + " needs a value (" + option->Value + ")";
        return parsed;
      }
      value = arguments[++i];
    } else if (joined) {
      parsed.Error = "option " + Quoted(name) + " takes no value";
      return parsed;
    }
    const std::string wrong = option->Apply(parsed.Line, value);
    if (!wrong.empty()) {
      parsed.Error = "option " + Quoted(name) + ": " + wrong;
      return parsed;
    }
  }
  return parsed;
}

std::string UsageText(const FileLocations& where) {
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
  text +=
      "\n"
      "Keys:\n"
      "  steer             arrow keys, K J H L, keypad 8 2 4 6, joystick stick\n"
      "  diagonals         two directions at once\n"
      "  start, go on      Z, Space, joystick button 1\n"
      "  menu commands     Alt and the underlined letter\n"
      "  window size       Ctrl with + and -; Ctrl+0 fits it to the screen again\n"
      "  fullscreen        F11 or Alt+Enter, on and off\n"
      "\n"
      "Settings in the INI file's [Options] section:\n"
      "  Ghost=0           no ghost car of the best run\n"
      "  Splits=0          no split times against the best run\n"
      "  Scale=N           the windows N times their size (1 to 8; 0 fits them to the screen)\n"
      "  Course=NAME       the course chosen last (Left and Right at the title choose)\n"
      "  Fullscreen=1      start filling the screen\n"
      "\n"
      "The key table; a line in the INI file's [Keys] section gives a state up to three\n"
      "keys of its own, named as SDL names them:\n" +
      DesignKeyTableText() +
      "\n"
      "Files:\n"
      "  game data         " +
      FolderText(where.DataFolder) +
      "\n"
      "  best time         " +
      FolderText(where.RecordFolder) +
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
  return std::string(kProductName) + "\nbuild " VELMORTA_BUILD_VERSION "\n";
}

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
  Options() = line;
}
