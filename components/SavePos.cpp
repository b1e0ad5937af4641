#include "components/SavePos.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/files/FileLocations.h"
#include "platform/files/IniFiles.h"
#include "platform/text/CommaText.h"

namespace {

constexpr int kRecordFields = 9;

// A whole field in decimal, with an optional sign.
bool TryStrToInt(const std::string& text, int& value) {
  const char* first = text.data();
  const char* const last = first + text.size();
  // from_chars takes a minus sign but not a plus sign.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') return false;
  }
  int parsed = 0;
  const auto [end, error] = std::from_chars(first, last, parsed);
  if (error != std::errc() || end != last) return false;
  value = parsed;
  return true;
}

// Window coordinates fit in 16 bits (the X protocol's range); a record beyond that is damaged.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;

int ScreenCoordinate(int value) {
  return std::clamp(value, kMinCoordinate, kMaxCoordinate);
}

// One side of a rectangle that has no extent along it takes the form's designed extent.
void GiveExtent(int& low, int& high, int designed) {
  if (high > low) return;
  const int extent = std::clamp(designed, 1, kMaxCoordinate);
  low = std::min(low, kMaxCoordinate - extent);
  high = low + extent;
}

// A window that lies outside the work area (its screen unplugged since, say) or does not fit
// in it is brought inside it, shrunk as needed; one that is partly visible and fits stays.
TRect Reachable(const TRect& rect, const TRect& area) {
  if (area.Width() <= 0 || area.Height() <= 0) return rect;
  const bool overlaps = rect.Left < area.Right && rect.Right > area.Left &&
                        rect.Top < area.Bottom && rect.Bottom > area.Top;
  const int width = std::min(rect.Width(), area.Width());
  const int height = std::min(rect.Height(), area.Height());
  if (overlaps && width == rect.Width() && height == rect.Height()) return rect;
  const int left = std::clamp(rect.Left, area.Left, area.Right - width);
  const int top = std::clamp(rect.Top, area.Top, area.Bottom - height);
  return TRect{left, top, left + width, top + height};
}

}  // namespace

TForm& TSaveFormPos::OwnerForm() const {
  auto* form = dynamic_cast<TForm*>(Owner());
  if (!form) throw EInvalidCast("Invalid class typecast: the owner of " + Name + " is not a form");
  return *form;
}

void TSaveFormPos::Loaded() {
  SetForm(&OwnerForm());
  if (!Designing() && SaveBounds) RestorePosition();
  TCustomSubWnd::Loaded();
}

void TSaveFormPos::WndProc(TMessage& Message) {
  if (Message.Msg == WM_DESTROY && SaveBounds) {
    try {
      SavePosition();
    } catch (...) {
      // The window goes whether or not its placement could be stored.
      TCustomSubWnd::WndProc(Message);
      throw;
    }
  }
  TCustomSubWnd::WndProc(Message);
}

void TSaveFormPos::SavePosition() {
  TForm& form = OwnerForm();
  WindowService& windows = TheWindows();
  const WindowPlacement p = windows.GetPlacement(form);
  int state = p.showCmd == SW_SHOWMAXIMIZED ? 2 : 0;
  // There is no separate application window: the main form's own window tells.
  if (windows.IsIconic(form)) state = 1;
  char record[128];
  std::snprintf(record, sizeof record, "%d,%d,%d,%d,%d,%d,%d,%d,%d", state, p.ptMinPosition.x,
                p.ptMinPosition.y, p.ptMaxPosition.x, p.ptMaxPosition.y, p.rcNormalPosition.Left,
                p.rcNormalPosition.Top, p.rcNormalPosition.Right, p.rcNormalPosition.Bottom);
  WriteBounds(record);
}

void TSaveFormPos::RestorePosition() {
  TForm& form = OwnerForm();
  const std::vector<std::string> fields = SplitCommaText(ReadBounds());
  if (fields.size() != kRecordFields) return;

  WindowService& windows = TheWindows();
  WindowPlacement p = windows.GetPlacement(form);
  p.flags = WPF_SETMINPOSITION;

  int state = static_cast<int>(form.WindowState());
  TryStrToInt(fields[0], state);
  state &= 0xFF;
  // Only the three states there are; minimized only when asked for.
  if (state <= 2 && (state != 1 || ResumeIconic)) {
    form.SetWindowState(static_cast<TWindowState>(state));
  }
  // Applying the placement must not show the window before the form itself does.
  if (Loading()) p.showCmd = SW_HIDE;

  int* const values[kRecordFields - 1] = {&p.ptMinPosition.x,        &p.ptMinPosition.y,
                                          &p.ptMaxPosition.x,        &p.ptMaxPosition.y,
                                          &p.rcNormalPosition.Left,  &p.rcNormalPosition.Top,
                                          &p.rcNormalPosition.Right, &p.rcNormalPosition.Bottom};
  for (int i = 0; i < kRecordFields - 1; ++i) {
    int value = 0;
    if (TryStrToInt(fields[static_cast<std::size_t>(i) + 1], value)) {
      *values[i] = ScreenCoordinate(value);
    }
  }
  // A rectangle with no width or no height would be no window at all: it gets the form's
  // designed outer size (the window's placement before it is shown need not have it yet).
  GiveExtent(p.rcNormalPosition.Left, p.rcNormalPosition.Right, form.Width);
  GiveExtent(p.rcNormalPosition.Top, p.rcNormalPosition.Bottom, form.Height);
  windows.SetPlacement(form, p);

  // Judged where the window now is: the work area is that of the screen it landed on.
  const TRect reachable = Reachable(p.rcNormalPosition, windows.WorkArea());
  if (reachable != p.rcNormalPosition) {
    p.rcNormalPosition = reachable;
    windows.SetPlacement(form, p);
  }
}

TSavePosIni::TSavePosIni(TComponent* AOwner)
    : TSaveFormPos(AOwner), ini_file_name_(IniFilePath()) {}

std::string TSavePosIni::Key() const {
  return (Owner() ? Owner()->Name : std::string()) + ".Bounds";
}

void TSavePosIni::WriteBounds(const std::string& Bounds) {
  TIniFile ini(ini_file_name_);
  ini.WriteString("Bounds", Key(), Bounds);
}

std::string TSavePosIni::ReadBounds() {
  const TIniFile ini(ini_file_name_);
  return ini.ReadString("Bounds", Key(), "");
}
