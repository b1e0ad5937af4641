// The title and the ending around the race, and the best time they keep.
#include <string>

#include "app/BestTimeFile.h"
#include "app/InOutError.h"
#include "app/LocalFiles.h"
#include "app/RecordStore.h"
#include "app/Unit1.h"
#include "platform/files/FileLocations.h"
#include "platform/forms/Dialogs.h"
#include "platform/text/Language.h"

std::string RecordCaption(const BestTime& record) {
  return Format(
      Tr("Velmorta - 最高ﾀｲﾑ %s分%s.%s秒"),
      {std::to_string(record.Min), std::to_string(record.Sec), HundredthsText(record.Cent)});
}

void TForm1::SetRecordCaption() {
  if (CaptionedRecord != Record) {
    RecordCaptionText = RecordCaption(Record);
    CaptionedRecord = Record;
  }
  SetCaption(RecordCaptionText);
}

void TForm1::GW1_1_TitleInit(TObject*) {
  TitleSound = 1;
  // The index means a course only once they are found.
  FindCoursesOnce();
  UseCourse(CourseIndex);
  StartFlag = 0;
  TimDef->SetEnabled(true);
  R1->SetEnabled(false);
  Help1->SetEnabled(true);

  // A retire during the start sequence leaves the start timer running; it stops here, before its
  // count is reset, so every race begins with its "Ready".
  Timer1->SetEnabled(false);
  Race = AtTitle(Race);
  NewRecord = 0;
  StartCount = 0;
  RecordWritten = false;
  RunAdded = false;
  Replaying = false;

  DrawClock();
  WriteLaps();
  ClearSplit();
  ShowCourseName();

  PrepareCourseRecord();
  ReadRecord();
}

void TForm1::GW1_2_TitleJob(TObject*) {
  if (TitleSound != 0) {
    PlayWave(kWaveCar);
    TitleSound = 0;
  }
  UpdateInput();
  // A run to watch starts at once, on its own course.
  if (InputDown(isButton1) || ReplayPending) StartFlag = 1;
  if (!ReplayPending) ChooseCourseByKeys();
  GW1->PutChar(LocalFiles().TitleBank, 1, kCarX, kCarY);
  if (StartFlag == 1) GW1->StartMain();
}

void TForm1::GW1_6_EndingJob(TObject*) {
  AddFinishedRun();
  if (!Replaying && IsBetter(Race.Time, Record)) NewRecord = 1;
  if (NewRecord == 1) {
    Record = Race.Time;
    SetRecordCaption();
    StoreRecordOnce();
  }
  if (NewRecord == 1) {
    DrawClock();
    WriteLaps();
    GW1->SetBG(CourseBG, Race.PosX, Race.PosY);
    // The new-record picture stands at the car's place with x and y swapped.
    GW1->PutChar(LocalFiles().EndingBank, 1, kCarY, kCarX);
  } else {
    DrawClock();
    WriteLaps();
    GW1->SetBG(CourseBG, Race.PosX, Race.PosY);
    GW1->PutChar(LocalFiles().EndingBank, 2, kCarX, kCarY);
  }
  ShowSplit();
  UpdateInput();
  if (InputDown(isButton1) && Race.LapsLeft == 0) GW1->StartTitle();
}

void TForm1::StoreRecordOnce() {
  // Every frame of a record's ending holds the same time: it is stored once. A failed write is
  // reported once and the ending goes on; the old file stays as it was.
  if (RecordWritten) return;
  RecordWritten = true;
  try {
    // Another copy of the game may have stored a time as good or better since this title read
    // the file: then that one stays, the caption shows it, and this race was no record after all.
    const RecordStoreResult result = StoreRecordAndRun(
        CourseRecordFile("BestTime.dat"), CourseRecordFile("BestRun.dat"), Record, BestRunBytes());
    if (!result.Stored) {
      Record = result.Held;
      NewRecord = 0;
      SetRecordCaption();
    }
    ReportRunProblem(result.RunProblem);
  } catch (const EInOutError& error) {
    Application->HandleException(error);
  }
}

void TForm1::TimDefClick(TObject*) {
  if (MessageDlg(Tr("本当に初期化しますか？"), TMsgDlgType::mtConfirmation, mbYes | mbNo) ==
      mrYes) {
    Record = kResetRecord;
    ReportRunProblem(
        ResetRecordAndRun(CourseRecordFile("BestTime.dat"), CourseRecordFile("BestRun.dat")));
  }
  SetRecordCaption();
}
