// What is reported of an error of the X server, which does not end the program.
#include <gtest/gtest.h>

#include "platform/sdl/SdlXErrors.h"

// The count comes in as an argument, so the limit is tested on both sides without raising any
// error: 20 is still told in full, 21 gives the closing notice, and from 22 on the line is empty.
TEST(XErrors, TheFirstErrorsAreToldThenOnceThatOthersAreNot) {
  const XErrorFacts gone{"BadWindow (invalid Window parameter)", "X_SendEvent", 25, 0, 0x200006};
  const std::string told =
      "velmorta: the X server reported an error, ignored: BadWindow (invalid Window parameter) in "
      "X_SendEvent (25.0) on 0x200006";
  const struct {
    int nth;
    std::string line;
  } cases[] = {{1, told},
               {20, told},
               {21, "velmorta: further errors of the X server are not reported"},
               {22, ""},
               {100000, ""}};
  for (const auto& c : cases) EXPECT_EQ(XErrorLine(gone, c.nth), c.line) << c.nth;

  // An extension's request has a minor code other than zero, which shows after the dot: 143 and 2
  // read as 143.2.
  const XErrorFacts extension{"BadDamage, invalid Damage parameter", "DAMAGE", 143, 2, 0x1f};
  EXPECT_EQ(XErrorLine(extension, 3),
            "velmorta: the X server reported an error, ignored: BadDamage, invalid Damage "
            "parameter in DAMAGE (143.2) on 0x1f");
}
