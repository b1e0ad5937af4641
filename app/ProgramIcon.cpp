/*
 * Looks the icon up among the embedded files and decodes it into a fresh TIcon.
 */
#include "app/ProgramIcon.h"

#include "app/IconFile.h"
#include "app/Resources.h"

TIcon LoadProgramIcon() {
  TIcon icon;
  if (const EmbeddedFile* file = FindResource("Velmorta.ico"))
    ParseIcon(file->data, file->size, icon);
  return icon;
}
