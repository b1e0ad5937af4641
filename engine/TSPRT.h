// TSPRT, the character-bank loader.
#pragma once

class TSPRT {
 public:
  TSPRT() = default;
};
