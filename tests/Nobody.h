// For tests of what a user who is not root meets: a forked child that gives up root's rights.
#pragma once

#include <grp.h>
#include <unistd.h>

// The user and group nobody, as Debian numbers them.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Makes this process the user nobody when it is root; true when it is no longer root.
inline bool LeaveRoot() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0;
}
