// TfoBG, the tiled background picture.
#pragma once

class TfoBG {
 public:
  TfoBG() = default;
};
