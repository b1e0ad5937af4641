// For tests of what an ordinary user may not do (read or write a file that is not theirs): root
// may, so they skip as root. scripts/run_unprivileged_tests.sh finds every test that uses this
// skip and runs it once more as the user nobody.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#define SKIP_AS_ROOT(why) \
  if (::geteuid() == 0) GTEST_SKIP() << why
