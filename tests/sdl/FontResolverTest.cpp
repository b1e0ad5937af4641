// Fonts found by family: fontconfig's best match for a family that is not installed is another
// family's font, which the lookup must not take.
#include "platform/sdl/FontResolver.h"

#include <gtest/gtest.h>

namespace {

TEST(InstalledFamily, TakesOnlyAFontOfThatVeryFamilyInAnyCase) {
  EXPECT_FALSE(InstalledFamily("No Such Family Of Velmorta")) << "another family's font was taken";
  const auto ipa = InstalledFamily("IPAPGothic");
  if (!ipa) GTEST_SKIP() << "IPAPGothic is not installed";
  const auto lower = InstalledFamily("ipapgothic");
  ASSERT_TRUE(lower);
  EXPECT_EQ(lower->path, ipa->path);
  // The game's lookup takes the same font when asked for that family.
  const auto resolved = FontResolver().Resolve("IPAPGothic");
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->path, ipa->path);
}

}  // namespace
