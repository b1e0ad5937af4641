// TForm1, the main form: the game window, sound, the menu bar, input, the start timer and the
// handlers of the game.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/BestRunFile.h"
#include "app/BestTimeFile.h"
#include "app/Course.h"
#include "app/GameOptions.h"
#include "app/Race.h"
#include "app/RunRecorder.h"
#include "components/HTimer.h"
#include "components/SavePos.h"
#include "engine/TGameB.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/media/DXInput.h"
#include "platform/media/DXSound.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* AOwner);
  ~TForm1() override;

  TGW* GW1 = nullptr;
  TDXSound* DXSound1 = nullptr;
  TDXWaveList* DXWaveList1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* R1 = nullptr;
  TMenuItem* TimDef = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* About2 = nullptr;
  TDXInput* DXInput1 = nullptr;
  THITimer* Timer1 = nullptr;
  TSavePosIni* SavePosIni1 = nullptr;

  // ---- handlers of the game window's phases, the start timer and the menu
  void GW1_1_TitleInit(TObject* Sender);
  void GW1_2_TitleJob(TObject* Sender);
  void GW1_3_MainInit(TObject* Sender);
  void GW1_4_MainJob(TObject* Sender);
  void GW1_6_EndingJob(TObject* Sender);
  // Runs on Timer1's thread.
  void Timer1Timer(TObject* Sender);
  void R1Click(TObject* Sender);
  void TimDefClick(TObject* Sender);
  void Help1Click(TObject* Sender);
  void About2Click(TObject* Sender);

  // The HUD on the strip above the game window.
  void DrawClock();
  void WriteLaps();
  // The directions held on DXInput1, as the race reads them.
  RaceKeys HeldKeys() const;

  // ---- the race: its state, stepped on every racing frame (app/Race.h)
  RaceState Race;
  // The start sequence's state: advanced by Timer1Timer, read by the race on the main thread.
  std::atomic<std::int32_t> StartCount{0};
  std::string MinStr = "0";
  std::string SecStr = "0";
  std::string CentStr = "00";
  std::string MapFile = "Corce1.map";
  std::string CourseBG = "MAP";

  // ---- title, ending and record; the record starts at the reset time until the file is read
  BestTime Record = kResetRecord;
  std::int32_t NewRecord = 0;
  std::uint8_t StartFlag = 0;
  std::uint8_t TitleSound = 0;

  // ---- the best run: this race's recording, the ghost car and the split times
  // At the race setup: reads the switches, starts the recording and loads the best run.
  void StartRunTracking();
  // At the end of each racing frame: records it, takes a split when it crossed the checkpoint
  // or counted a lap, queues the ghost.
  void TrackRacingFrame(std::int32_t shown_direction, const RaceState& before);
  // Writes the split time while it is shown, and clears it when its time is up.
  void ShowSplit();
  void ClearSplit();
  // After a new record: the bytes of "BestRun.dat" for its recording, or nothing when this
  // race has no whole one (the file then goes: app/RecordStore.h).
  std::optional<std::string> BestRunBytes();
  // A line on stderr for a run file that could not be written or removed.
  static void ReportRunProblem(const std::string& problem);

  // ---- the courses: the designed one first; with more than one, Left and Right at the title
  // choose, the strip names the chosen one and each keeps its own record and best run
  // None until the chosen one is first asked for, at the first title or a record command: the
  // search reads every course's files, which the window's first showing does not wait for.
  std::vector<Course> Courses;
  std::size_t CourseIndex = 0;
  const Course& ChosenCourse() {
    FindCoursesOnce();
    return Courses[CourseIndex];
  }
  // Finds the courses and takes the one the command line or the INI file chooses.
  void FindInstalledCourses();
  void FindCoursesOnce() {
    if (Courses.empty()) FindInstalledCourses();
  }
  // A file of the chosen course's record folder: "BestTime.dat", "BestRun.dat".
  std::string CourseRecordFile(const std::string& name);

  // ---- runs sent to be raced or watched, and the table of finished races
  // The run of "--ghost FILE", read at the first race: raced instead of the best run on its own
  // course; a fault or another course is told once.
  BestRun SentRun;
  RunFileProblem SentRunProblem = RunFileProblem::None;
  bool SentRunRead = false;
  bool SentRunTold = false;
  // Takes the run to race against: the sent one, else the course's best run.
  void TakeRunToRace(std::uint64_t course_hash);
  // The run of "--replay FILE": the first race plays it and stores nothing; the title after it
  // plays as always.
  BestRun Replay;
  bool ReplayPending = false;
  bool Replaying = false;
  // A racing frame of the replay: the car where the run had it, the laps by its splits, the
  // sounds of the tiles it drove over. Returns the heading shown.
  std::int32_t ReplayMove();
  // The car's displacement on the run's last frame that moved.
  std::int32_t ReplaySpeed = 0;
  // Adds the finished race to the table of runs, once per ending.
  void AddFinishedRun();
  bool RunAdded = false;

  TRunRecorder Recording;
  GameOptions Options;
  // The run raced against; BestValid when it belongs to this course and the record.
  BestRun Best;
  bool BestValid = false;
  // Right of the laps text ("残り 3 周" at x 230): a split time in a race, the course's name at
  // the title.
  static constexpr int kSplitX = 312;
  static constexpr int kSplitY = 8;
  std::string SplitText;
  std::int32_t SplitFramesLeft = 0;

 private:
  // DXWaveList1's items by index.
  enum Wave { kWaveKabe, kWaveCar, kWaveReady, kWaveGo, kWaveUiin, kWaveYeah };
  void PlayWave(Wave wave) { DXWaveList1->Items[wave].Play(false); }
  void UpdateInput() { DXInput1->Update(); }
  bool InputDown(TDXInputState state) const { return DXInput1->States()[state]; }

  // A racing frame of the player's: the car shown, then the race's step by the keys held on the
  // course the game window holds, and the sound of the tile it reached. Returns the heading shown.
  std::int32_t RaceMove();
  // Plays the wave of what the tile a racing frame reached says.
  void Say(RaceSound sound);
  // The course map the race reads: the game window's background map.
  const TTileMap& CourseMap() const { return GW1->MapSlot(-1); }
  void SetRecordCaption();
  // The caption last made and the record it shows: a record's ending sets the caption every
  // frame, and the text is made again only for another time.
  std::optional<BestTime> CaptionedRecord;
  std::string RecordCaptionText;
  void StoreRecordOnce();
  // This ending has already stored its record.
  bool RecordWritten = false;

  void UseCourse(std::size_t index);
  // A title frame's Left or Right steps to the previous or next course, once per press.
  void ChooseCourseByKeys();
  void ShowCourseName();
  // Keeps the chosen course in the INI file for the next start.
  void KeepCourseChoice();
  // Gives a course of its own record folder the reset record where it has none yet.
  void PrepareCourseRecord();
  void ReadRecord();
  bool CourseKeyHeld = false;
};

// The record caption of the main window.
std::string RecordCaption(const BestTime& record);

extern TForm1* Form1;

// The names of DXWaveList1's waves, in the order the game plays them by index; each is the
// embedded file of that name with ".wav".
constexpr std::array<const char*, 6> WaveNames = {"Kabe", "Car", "Ready", "Go", "Uiin", "Yeah"};

// DXInput1's key table in its stored form.
extern const std::array<std::uint8_t, KeyAssignsBytes> DXInput1KeyAssigns;
