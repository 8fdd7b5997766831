// The frame of a library picture: the outer ring of squares stays put around the board, so
// it is painted as a picture frame. The scene runs on under a darkened mount, which lets the
// player match the edge pieces against it.
#pragma once

#include <cstdint>

#include "art.h"

namespace pictures {

struct FrameStyle {
  enum class Surface { Wood, Gilt, Metal, Stone };
  Surface surface = Surface::Wood;
  Rgb light, dark;                // the moulding's colour from lit to shaded
  int moulding = 16;              // width of the solid moulding at the outside
  double beads = 0;               // height of the row of beads carved into the moulding (0: none)
  double beadPitch = 11;          // their spacing, in pixels
  Rgb mountTint;                  // the scene in the mount is pulled toward this colour ...
  double mountTintAmount = 0.35;  // ... by this much
  double mountShade = 0.35;       // and darkened by this much
  Rgb lip;                        // the narrow lit edge right around the board
  bool rivets = false;            // round heads along the moulding (metal frames)
  uint32_t seed = 1;
};

void DrawFrame(QImage& img, const FrameStyle& style);

}  // namespace pictures
