// Basic value types shared by every layer: points, rectangles, colours, the root object class,
// notification events and the Windows virtual-key codes the game and the engine speak in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct TPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A colour as 0x00BBGGRR, red in the low byte.
using TColor = std::uint32_t;
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>((r & 255) | ((g & 255) << 8) | ((b & 255) << 16));
}
constexpr int ColorRed(TColor c) {
  return static_cast<int>(c & 255);
}
constexpr int ColorGreen(TColor c) {
  return static_cast<int>((c >> 8) & 255);
}
constexpr int ColorBlue(TColor c) {
  return static_cast<int>((c >> 16) & 255);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clGray = RGBColor(128, 128, 128);
// The system colours of the classic grey look.
constexpr TColor clWindow = RGBColor(255, 255, 255);
constexpr TColor clWindowText = RGBColor(0, 0, 0);
constexpr TColor clBtnFace = RGBColor(212, 208, 200);
constexpr TColor clBtnShadow = RGBColor(128, 128, 128);
constexpr TColor clGrayText = RGBColor(128, 128, 128);

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// A notification event: a handler called with the object that raised it.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// Windows virtual-key codes.
namespace vk {
constexpr int LButton = 0x01;
constexpr int RButton = 0x02;
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;
constexpr int Control = 0x11;
constexpr int Menu = 0x12;  // Alt
constexpr int Pause = 0x13;
constexpr int Capital = 0x14;  // Caps Lock
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int Prior = 0x21;
constexpr int Next = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int Numpad0 = 0x60;
constexpr int Numpad2 = 0x62;
constexpr int Numpad4 = 0x64;
constexpr int Numpad6 = 0x66;
constexpr int Numpad8 = 0x68;
constexpr int Multiply = 0x6A;  // on the keypad, as are the next four
constexpr int Add = 0x6B;
constexpr int Subtract = 0x6D;
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70;
constexpr int F2 = 0x71;
constexpr int F24 = 0x87;
// Punctuation, by the character the key types on a US layout.
constexpr int OemSemicolon = 0xBA;
constexpr int OemPlus = 0xBB;  // '='
constexpr int OemComma = 0xBC;
constexpr int OemMinus = 0xBD;
constexpr int OemPeriod = 0xBE;
constexpr int OemSlash = 0xBF;
constexpr int OemBackquote = 0xC0;
constexpr int OemOpenBracket = 0xDB;
constexpr int OemBackslash = 0xDC;
constexpr int OemCloseBracket = 0xDD;
constexpr int OemQuote = 0xDE;
constexpr int Count = 256;
// Letters and digits are their ASCII upper-case codes: 'Z' is 0x5A.
}  // namespace vk
