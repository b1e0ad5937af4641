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

std::string RecordCaption(std::int32_t min, std::int32_t sec, std::int32_t cent) {
  std::string hundredths = std::to_string(cent);
  if (cent < 10) hundredths.insert(0, 1, '0');
  return Format(Tr("Velmorta - 最高ﾀｲﾑ %s分%s.%s秒"),
                {std::to_string(min), std::to_string(sec), hundredths});
}

void TForm1::SetRecordCaption() {
  SetCaption(RecordCaption(BestMin, BestSec, BestCent));
}

void TForm1::GW1_1_TitleInit(TObject*) {
  TitleSound = 1;
  UseCourse(CourseIndex);
  StartFlag = 0;
  TimDef->SetEnabled(true);
  R1->SetEnabled(false);
  Help1->SetEnabled(true);

  // A retire during the start sequence leaves the start timer running; it stops here, before its
  // count is reset, so every race begins with its "Ready".
  Timer1->SetEnabled(false);
  Speed = 0;
  SlowCount = 0;
  AccelCount = 0;
  CheckPoint = 0;
  NewRecord = 0;
  StartCount = 0;
  LapsLeft = 0;
  Direction = 1;
  Sec = 0;
  KeyFlag = 0;
  Cent = 0;
  Min = 0;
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
  GW1->PutChar(LocalFiles().TitleBank, 1, 180, 192);
  if (StartFlag == 1) GW1->StartMain();
}

void TForm1::GW1_6_EndingJob(TObject*) {
  AddFinishedRun();
  if (!Replaying && IsBetter(BestTime{Min, Sec, Cent}, BestTime{BestMin, BestSec, BestCent}))
    NewRecord = 1;
  if (NewRecord == 1) {
    BestMin = Min;
    BestSec = Sec;
    BestCent = Cent;
    SetRecordCaption();
    StoreRecordOnce();
  }
  if (NewRecord == 1) {
    DrawClock();
    WriteLaps();
    GW1->SetBG(CourseBG, PosX, PosY);
    GW1->PutChar(LocalFiles().EndingBank, 1, 192, 180);
  } else {
    DrawClock();
    WriteLaps();
    GW1->SetBG(CourseBG, PosX, PosY);
    GW1->PutChar(LocalFiles().EndingBank, 2, 180, 192);
  }
  ShowSplit();
  UpdateInput();
  if (InputDown(isButton1) && LapsLeft == 0) GW1->StartTitle();
}

void TForm1::StoreRecordOnce() {
  // Every frame of a record's ending holds the same time: it is stored once. A failed write is
  // reported once and the ending goes on; the old file stays as it was.
  if (RecordWritten) return;
  RecordWritten = true;
  const BestTime time{BestMin, BestSec, BestCent};
  try {
    // Another copy of the game may have stored a time as good or better since this title read
    // the file: then that one stays, the caption shows it, and this race was no record after all.
    const RecordStoreResult result = StoreRecordAndRun(
        CourseRecordFile("BestTime.dat"), CourseRecordFile("BestRun.dat"), time, BestRunBytes());
    if (!result.Stored) {
      BestMin = result.Held.Min;
      BestSec = result.Held.Sec;
      BestCent = result.Held.Cent;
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
    BestMin = kResetRecord.Min;
    BestSec = kResetRecord.Sec;
    BestCent = kResetRecord.Cent;
    ReportRunProblem(
        ResetRecordAndRun(CourseRecordFile("BestTime.dat"), CourseRecordFile("BestRun.dat")));
  }
  SetRecordCaption();
}
