// The race: the start timer's tick.
#include "app/Unit1.h"

void TForm1::Timer1Timer(TObject*) {
  ++StartCount;
}
