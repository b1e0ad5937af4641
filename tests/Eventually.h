// Waiting in tests for what another thread does.
#pragma once

#include <chrono>
#include <thread>

// Polls the condition every millisecond; false when it has not held within five seconds.
template <typename F>
bool Eventually(F condition) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}
