// A writer process killed at many random points: each round forks a child that writes for
// ever, kills it after up to 3 ms and lets the test look at what it left.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

inline void KillWriterRepeatedly(int rounds, const std::function<void(int i)>& write,
                                 const std::function<void(int round)>& check) {
  std::mt19937 random(1234);
  for (int round = 0; round < rounds; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) write(i);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    check(round);
    if (::testing::Test::HasFatalFailure()) return;
  }
}
