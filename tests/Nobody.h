// For tests of what a user who is not root meets: a forked child that gives up root's rights.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// The user and group nobody, as Debian numbers them.
inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNogroup = 65534;

// Makes this process the user nobody when it is root; true when it is no longer root.
inline bool LeaveRoot() {
  if (::geteuid() != 0) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0;
}

// Runs `work` in a forked child that is the user nobody; true when it became nobody and `work`
// returned true.
inline bool AsNobody(const std::function<bool()>& work) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) ::_exit(LeaveRoot() && work() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
