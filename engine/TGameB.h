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
// set the halt flag first and then show a modal warning box; the program goes on with the picture
// frozen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Frame.h"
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
  int FrmInt() const { return frame_rate_; }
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
  void ClearFrame();
  void PresentFrame();
  void DrawBG();
  void DrawObjects();

  // Sets the halt flag first, then shows the modal warning box.
  void Fatal(const std::string& text);
  // Builds the off-screen frame when it does not exist yet.
  void EnsureSurface();
  // A colour to a palette index, assuming the engine's colour numbering.
  std::uint8_t Quantise(int r, int g, int b) const;
  // Engine colour number i of the generated palette.
  static PaletteEntry GeneratedColour(int i);
  // The whole generated palette, for whatever paints or reads pictures in it.
  static std::array<PaletteEntry, 256> GeneratedColours();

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

  // ---- display list (sprites)
  // Command kinds; a drawn command's kind is reset to 0.
  static constexpr std::uint8_t KindChar = 1;
  static constexpr std::uint8_t KindBlendChar = 4;
  static constexpr int DrawLevels = 256;
  static constexpr int MaxCmds = 4096;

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
  // Draw one character into the frame, clipped to the frame.
  void DrawChar(const TCharBank* bank, int number, int x, int y);
  void DrawBlendChar(const TCharBank* bank, int number, int x, int y, int blend);

  // ---- character-bank cache
  static constexpr int MaxBanks = 1025;
  // The last line of most fatal messages.
  static constexpr const char* StopLine = N_("          <停止します>");

  // A bank name as the cache and the file names use it: ASCII letters lower-cased.
  static std::string LowerCased(const std::string& name);

  // The cached bank of a name (any letter case), loaded on first use. Null when the name is a
  // release request ("..._memfree"), its first file is missing or the cache is full.
  const TCharBank* FindBank(const std::string& name, std::uint8_t kind);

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
    return bg_map_[0][static_cast<std::size_t>(MapIndex(Column, Row))];
  }

  // ---- read-only views of the engine's state, for whatever watches or checks it
  bool Halted() const { return halted_; }
  int Phase() const { return phase_; }
  bool PhaseChangePending() const { return phase_change_pending_; }
  const TNotifyEvent& JobEvent() const { return job_event_; }
  // Its handler is RunPhase or FrameTick; firing it is one timer event.
  const TTimer& FrameTimer() const { return *frame_timer_; }
  int FrameMs() const { return frame_ms_; }
  bool SurfaceReady() const { return surface_ready_; }

  // The off-screen frame: the picture being composed and, until the next composition, the one
  // presented.
  const Frame& OffscreenFrame() const { return frame_; }
  // The palette object; null while the frame is not built or when it could not be made.
  const TLogPalette* PalHandle() const { return pal_handle_.get(); }
  // The 256 colours of the palette object.
  const PaletteEntry* PalEntries() const { return pal_entries_; }
  // Engine colour number to palette index.
  const std::uint8_t* ColorRemap() const { return color_remap_; }
  // The three blend tables of 65536 entries, each on a 65536-byte boundary; entry (d, s) at
  // d × 256 + s. Null until the frame is built.
  const std::uint8_t* BlendTables() const { return blend_tables_; }
  // The bitmap description of the frame (1064 bytes).

  // Commands queued for the frame being composed.
  int QueuedCount() const { return next_cmd_ - (FirstCmd - 1); }
  // Calls visit(command) for each command queued at the level, in the order they were put.
  template <class Visit>
  void ForEachQueued(int level, const Visit& visit) const {
    for (std::int32_t n = draw_cmds_[level].Next; n != 0; n = draw_cmds_[n].Next) {
      visit(draw_cmds_[n]);
    }
  }

  // The cached banks in the order they were loaded, and their lower-cased names.
  int BankCount() const { return bank_count_; }
  const TCharBank* CachedBank(int i) const { return banks_[i].get(); }
  const std::string& BankName(int i) const { return bank_names_[i]; }
  // Released banks kept until the commands of this frame that refer to them have been drawn.
  int RetiredBankCount() const { return retired_count_; }

  const TfoBG& BGImage() const { return *bg_image_; }
  bool BGActive() const { return bg_active_; }
  // The lower-cased name of the picture shown, empty while none is.
  const std::string& BGName() const { return bg_name_; }
  std::int32_t BGScrollX() const { return bg_scroll_x_; }
  std::int32_t BGScrollY() const { return bg_scroll_y_; }
  // Map slot BGNo (-1..3).
  const TTileMap& MapSlot(int BGNo) const { return bg_map_[BGNo + 1]; }

 private:
  // The off-screen frame with its palette, colour lookups and blend tables, built once, in this
  // order; each step below is one of its parts.
  void BuildSurface();
  // The palette object from the generated colours; halts when it cannot be made.
  void CreatePalette();
  // On a display with a 256-colour hardware palette: realizes the palette object, reads the
  // system palette into `system` and makes the object its copy. False on other displays.
  bool AdoptSystemPalette(PaletteDevice& display, PaletteEntry (&system)[256]);
  // color_remap_ and clear_index_, against the palette object.
  void MakeColourLookups();
  // frame_, the pixels of the screen's size.
  void BuildFrame(PaletteDevice& display);
  // pal_entries_ from the system palette read on a palette device.
  void UseColoursOf(const PaletteEntry (&system)[256]);
  void MakeBlendTables();

  // Removes a bank from the cache; its memory goes once no queued command can read it.
  void Release(const std::string& base_name);

  // Records 0..255 head the lists of the draw levels; 257..4352 hold the frame's commands.
  static constexpr int FirstCmd = 257;
  static constexpr int LastCmd = 4352;

  static std::array<std::int32_t, DrawLevels> EmptyLevelTails();
  // The one queueing step behind QueueChar (KindChar) and QueueBlendChar (KindBlendChar).
  void Queue(std::uint8_t kind, const std::string& name, int number, int x, int y, int blend,
             int level);
  // The character drawers' shared steps.
  const std::uint8_t* CharToDraw(const TCharBank* bank, int number, const char* too_small,
                                 const char* too_large);

  void ChangePhase(int phase);
  void UseHandler(void (TGW::*handler)());
  void SetTimerEnabled(bool enabled);

  int scrn_width_ = DefaultScrnWidth;
  int scrn_height_ = DefaultScrnHeight;
  T0to32 diz_level_ = DefaultDizLevel;

  // ---- phase machine and frame loop state
  int phase_ = 0;
  bool phase_change_pending_ = false;
  TNotifyEvent job_event_;
  bool halted_ = false;
  TTimer* frame_timer_ = nullptr;
  int frame_ms_ = 16;
  int frame_rate_ = 60;
  std::unique_ptr<TSPRT> char_loader_;
  std::unique_ptr<TfoBG> bg_image_;
  bool surface_ready_ = false;

  // ---- off-screen frame and palette
  Frame frame_;
  std::unique_ptr<TLogPalette> pal_handle_;
  PaletteEntry pal_entries_[256] = {};
  std::uint8_t color_remap_[256] = {};
  std::uint8_t clear_index_ = 0;
  std::uint8_t* blend_tables_ = nullptr;
  std::unique_ptr<std::uint8_t[]> blend_storage_;

  // ---- display list
  TDrawCmd draw_cmds_[LastCmd + 2] = {};
  // Each level's last record: its own head while the level is empty.
  std::array<std::int32_t, DrawLevels> level_tail_ = EmptyLevelTails();
  // A bit for each level that holds a command: a frame uses a few of the 256, and the walks
  // over the list visit those alone rather than every level's head.
  std::array<std::uint64_t, DrawLevels / 64> used_levels_{};
  std::int32_t next_cmd_ = FirstCmd - 1;
  std::int32_t blend_mode_ = 0;

  // ---- character-bank cache
  std::int32_t bank_count_ = 0;
  std::unique_ptr<TCharBank> banks_[MaxBanks];
  std::string bank_names_[MaxBanks];
  // Banks released while commands of this frame still refer to them; freed after the drain.
  // Each is referred to by one queued command at least, so MaxCmds places suffice.
  std::unique_ptr<TCharBank> retired_banks_[MaxCmds];
  std::int32_t retired_count_ = 0;

  // ---- background
  bool bg_active_ = false;
  std::string bg_name_;
  // Slot n is bg_map_[n + 1]; slot -1, the background map, is bg_map_[0]. The five maps (1.3 MB)
  // are zeroed pages of the system's, touched only once a map is put in a slot: zeroing them
  // here delayed the first window.
  struct FreeMaps {
    void operator()(TTileMap* maps) const;
  };
  std::unique_ptr<TTileMap[], FreeMaps> bg_map_ = ZeroedMaps(5);
  static std::unique_ptr<TTileMap[], FreeMaps> ZeroedMaps(std::size_t count);
  std::int32_t bg_scroll_x_ = 0;
  std::int32_t bg_scroll_y_ = 0;

  // Where the background stood in the frame composed last and in the frame presented last, so
  // that the presentation can be told when the picture moved.
  struct BackgroundPlace {
    bool drawn = false;
    std::int32_t x = 0, y = 0;
    bool operator==(const BackgroundPlace&) const = default;
  };
  BackgroundPlace composed_place_;
  BackgroundPlace presented_place_;

  // ---- what the frame was composed from
  // A frame queued as the one before over the same background, with nothing drawn into the
  // frame since, would come out with the same pixels: the frame loop leaves them, and tells the
  // presentation that nothing changed.
  struct DrawnCmd {
    std::uint8_t kind = 0;
    const TCharBank* bank = nullptr;
    std::int32_t x = 0, y = 0, char_no = 0, blend = 0;
    bool operator==(const DrawnCmd&) const = default;
  };
  struct Sources {
    std::uint32_t changes = 0;  // source_changes_
    bool bg_active = false;
    std::int32_t x = 0, y = 0;
    int width = 0, height = 0;
    int count = 0;  // commands in composed_cmds_
    bool operator==(const Sources&) const = default;
  };
  // The background pass and the drain of the display list, unless the frame holds what they
  // would draw already.
  void Compose();
  // True when the frame holds the whole composition of what is queued now; records what is
  // queued as composed either way.
  bool ComposesAsBefore();
  void DrainObjects(bool draw);
  // Every drawing into the frame: what it holds is no known composition any more.
  void Touched() {
    frame_composed_ = false;
    drawn_since_presented_ = true;
  }

  // Banks loaded (a bank released and another loaded may take its address), background pictures
  // and maps changed: what the background and the commands name may stand for other pixels.
  std::uint32_t source_changes_ = 0;
  Sources composed_sources_;
  DrawnCmd composed_cmds_[MaxCmds] = {};
  bool frame_composed_ = false;
  bool drawn_since_presented_ = true;
};
