// TGW, the game window: a control that owns a game's whole frame loop.
//
// The game assigns handlers to the eight phase events and, from inside them, queues what the
// current frame shows. TGW runs the handlers from its frame timer in bursts of frames paced by
// the millisecond tick counter, composes each frame in an 8-bit palettized off-screen frame
// (background first, then the queued characters by draw level) and stretches it into its area.
//
// The class is one unit split by concern:
//   TGameB.cpp              construction, properties, phases, the burst loop, input snapshot
//   TGameB_Surface.cpp      the off-screen frame, palette, blend tables, clearing, presentation
//   TGameB_DisplayList.cpp  the display list of put commands and its drain
//   TGameB_CharDraw.cpp     the character drawers (one run walk, engine/CharDraw.h)
//   TGameB_Banks.cpp        the character-bank cache
//   TGameB_Background.cpp   the background map slots, commands and pass
//
// Every table is a fixed array inside the object; nothing is allocated per frame. Fatal errors
// set Halted first and then show a modal warning box; the program goes on with the picture
// frozen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/TileMap.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/present/Palette.h"
#include "platform/text/Language.h"

class TSPRT;
class TfoBG;
struct TCharBank;

// An integer from 0 to 32.
using T0to32 = std::uint8_t;

class TGW : public TCustomControl {
 public:
  explicit TGW(TComponent* AOwner);
  ~TGW() override;

  // ---- published properties, with their declared defaults
  static constexpr int DefaultScrnWidth = 640;
  static constexpr int DefaultScrnHeight = 480;
  static constexpr T0to32 DefaultDizLevel = 16;
  static constexpr int DefaultFrmInt = 120;

  int ScrnWidth() const { return scrn_width_; }
  void SetScrnWidth(int value);
  int ScrnHeight() const { return scrn_height_; }
  void SetScrnHeight(int value);
  T0to32 DizLevel() const { return diz_level_; }
  void SetDizLevel(T0to32 value) { diz_level_ = value > 32 ? 32 : value; }
  // Written: the target frame rate (1..999). Read: half the frames the last burst ran.
  int FrmInt() const { return FrameRate; }
  void SetFrmInt(int value);
  // The background colour: the parent's while it is not set.
  TColor color() const { return Color(); }
  void set_color(TColor value) { SetColor(value); }
  TAlign align() const { return Align; }
  void set_align(TAlign value) { Align = value; }

  TNotifyEvent On_0_Create;
  TNotifyEvent On_1_TitleInit;
  TNotifyEvent On_2_TitleJob;
  TNotifyEvent On_3_MainInit;
  TNotifyEvent On_4_MainJob;
  TNotifyEvent On_5_EndingInit;
  TNotifyEvent On_6_EndingJob;
  TNotifyEvent On_7_Destroy;

  // ---- phase changes; they take effect at the next timer event
  void StartTitle() { ChangePhase(1); }
  void StartMain() { ChangePhase(3); }
  void StartEnding() { ChangePhase(5); }

  // ---- the two handlers of the frame timer
  void RunPhase();
  void FrameTick();

  // ---- one frame's steps
  void PollInput();
  void BuildSurface();
  void ClearFrame();
  void PresentFrame();
  void DrawBG();
  void DrawObjects();

  // Halted first, then the modal warning box.
  void Fatal(const std::string& text);
  // Builds the off-screen frame when it does not exist yet.
  void EnsureSurface();
  // A colour to a palette index, assuming the engine's colour numbering.
  std::uint8_t Quantise(int r, int g, int b) const;
  // Engine colour number i of the generated palette.
  static PaletteEntry GeneratedColour(int i);
  // The whole generated palette, for whatever paints or reads pictures in it.
  static std::array<PaletteEntry, 256> GeneratedColours();

  // ---- phase machine and frame loop state
  int Phase = 0;
  bool PhaseChangePending = false;
  TNotifyEvent JobEvent;
  bool Halted = false;
  TTimer* FrameTimer = nullptr;
  int FrameMs = 16;
  int FrameRate = 60;
  std::unique_ptr<TSPRT> CharLoader;
  std::unique_ptr<TfoBG> BGImage;
  bool SurfaceReady = false;

  // ---- input snapshot, rewritten at the start of every frame; -1 down, 0 up
  int KeyUp = 0;
  int KeyDown = 0;
  int KeyLeft = 0;
  int KeyRight = 0;
  int MouseLeft = 0;
  int MouseRight = 0;
  int ButtonA = 0;
  int ButtonB = 0;
  int HoldUp = 0;
  int HoldDown = 0;
  int HoldLeft = 0;
  int HoldRight = 0;
  int MouseX = 0;
  int MouseY = 0;

  // ---- off-screen frame and palette
  std::uint8_t* FrameBits = nullptr;
  std::uint8_t FrameInfo[1064] = {};
  std::unique_ptr<TLogPalette> PalHandle;
  PaletteEntry PalEntries[256] = {};
  std::uint8_t ColorRemap[256] = {};
  std::uint8_t ClearIndex = 0;
  std::uint8_t* BlendTables = nullptr;
  int ClipLeft = 0;
  int ClipTop = 0;
  int ClipRight = 0;
  int ClipBottom = 0;

  // ---- display list (sprites)
  // Command kinds; a drawn command's kind is reset to 0.
  static constexpr std::uint8_t KindChar = 1;
  static constexpr std::uint8_t KindBlendChar = 4;
  static constexpr int DrawLevels = 256;
  static constexpr int MaxCmds = 4096;
  // Records 0..255 head the lists of the draw levels; 257..4352 hold the frame's commands.
  static constexpr int FirstCmd = 257;
  static constexpr int LastCmd = 4352;

  struct TDrawCmd {
    std::uint8_t Kind = 0;
    std::int32_t Next = 0;  // next command of the same level; 0 ends the list
    std::int32_t X = 0;     // screen position of the character's anchor point
    std::int32_t Y = 0;
    const TCharBank* Bank = nullptr;
    std::int32_t Blend = 0;  // blended characters: selects the blend table
    std::int32_t CharNo = 0;
  };

  // Opaque and blended characters, queued at draw level 128 or at the given level (0..255).
  void PutChar(const std::string& name, int number, int x, int y);
  void QueueChar(const std::string& name, int number, int x, int y, int level);
  void PutBlendChar(const std::string& name, int number, int x, int y, int blend);
  void QueueBlendChar(const std::string& name, int number, int x, int y, int blend, int level);
  // Draw one character into the frame, clipped to the clip rectangle.
  void DrawChar(const TCharBank* bank, int number, int x, int y);
  void DrawBlendChar(const TCharBank* bank, int number, int x, int y, int blend);
  // Combines count character pixels with count frame pixels through blend table BlendMode.
  void BlendRun(const std::uint8_t* source, std::uint8_t* dest, int count) const;
  static std::array<std::int32_t, DrawLevels> EmptyLevelTails();
  // The one queueing step behind QueueChar (KindChar) and QueueBlendChar (KindBlendChar).
  void Queue(std::uint8_t kind, const std::string& name, int number, int x, int y, int blend,
             int level);

  TDrawCmd DrawCmds[LastCmd + 2] = {};
  // Each level's last record: its own head while the level is empty.
  std::array<std::int32_t, DrawLevels> LevelTail = EmptyLevelTails();
  std::int32_t NextCmd = FirstCmd - 1;
  std::int32_t BlendMode = 0;

  // ---- character-bank cache
  static constexpr int MaxBanks = 1025;
  // The last line of most fatal messages.
  static constexpr const char* StopLine = N_("          <停止します>");

  // A bank name as the cache and the file names use it: ASCII letters lower-cased.
  static std::string LowerCased(const std::string& name);

  // The cached bank of a name (any letter case), loaded on first use. Null when the name is a
  // release request ("..._memfree"), its first file is missing or the cache is full.
  const TCharBank* FindBank(const std::string& name, std::uint8_t kind);
  // Removes a bank from the cache; its memory goes once no queued command can read it.
  void Release(const std::string& base_name);

  std::int32_t BankCount = 0;
  std::unique_ptr<TCharBank> Banks[MaxBanks];
  std::string BankNames[MaxBanks];
  // Banks released while commands of this frame still refer to them; freed after the drain.
  // Each is referred to by one queued command at least, so MaxCmds places suffice.
  std::unique_ptr<TCharBank> RetiredBanks[MaxCmds];
  std::int32_t RetiredCount = 0;

  // ---- background maps and commands
  // Loads a map file into slot BGNo (-1..3), run by run (engine/MapFile.h).
  void LoadMap(int BGNo, const std::string& FileName);
  // Puts a map read elsewhere (a course made in a map editor) into slot BGNo (-1..3); another
  // slot number changes nothing.
  void PutMap(int BGNo, const TTileMap& Cells);
  // Selects the background picture by name (any case, no extension; empty turns it off) and
  // sets the scroll; the call that loads a picture leaves the scroll as it was.
  void SetBG(const std::string& Name, int X, int Y);
  // The cell of slot -1 at column × 256 + row.
  std::int32_t MapCell(std::uint8_t Column, std::uint8_t Row) const {
    return BGMap[0][static_cast<std::size_t>(MapIndex(Column, Row))];
  }

  bool BGActive = false;
  std::string BGName;
  // Slot n is BGMap[n + 1]; slot -1, the background map, is BGMap[0].
  TTileMap BGMap[5] = {};
  std::int32_t BGScrollX = 0;
  std::int32_t BGScrollY = 0;

 private:
  // The character drawers' shared steps.
  const std::uint8_t* CharToDraw(const TCharBank* bank, int number, const char* too_small,
                                 const char* too_large);

  void ChangePhase(int phase);
  void UseHandler(void (TGW::*handler)());
  void SetTimerEnabled(bool enabled);

  int scrn_width_ = DefaultScrnWidth;
  int scrn_height_ = DefaultScrnHeight;
  T0to32 diz_level_ = DefaultDizLevel;

  // Where the background stood in the frame composed last and in the frame presented last, so
  // that the presentation can be told when the picture moved.
  struct BackgroundPlace {
    bool drawn = false;
    std::int32_t x = 0, y = 0;
    bool operator==(const BackgroundPlace&) const = default;
  };
  BackgroundPlace composed_place_;
  BackgroundPlace presented_place_;

  std::unique_ptr<std::uint8_t[]> frame_storage_;
  std::unique_ptr<std::uint8_t[]> blend_storage_;
};
