#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// The game's screen in pixels. The drawable area is the window's (high-DPI aware) or the headless
// surface's; the game itself lays out in a column of it: the whole area up to the widest aspect the
// layouts support, and beyond that a centred column of that aspect, the world showing on either side.
// width and height are the column's, so cameras, canvases and pointer positions all live in the column.
struct Screen {
  // The widest width / height the game lays out for (a 3:4 tablet).
  static constexpr float MAX_ASPECT = 0.75f;

  // The column, in pixels.
  static inline int width = 540;
  static inline int height = 960;
  // The whole drawable area, in pixels.
  static inline int drawableWidth = 540;
  static inline int drawableHeight = 960;
  // Where the column starts in the drawable area, in pixels from the left and from the top.
  static inline int columnX = 0;
  static inline int columnY = 0;
  // Pixels per inch as the platform reports it (160 when unknown).
  static inline float dpi = 160.0f;

  // Takes a new drawable size and places the column in it.
  static void SetDrawableSize(int w, int h) {
    drawableWidth = std::max(w, 1);
    drawableHeight = std::max(h, 1);
    int column = drawableWidth;
    if (static_cast<float>(drawableWidth) > static_cast<float>(drawableHeight) * MAX_ASPECT)
      column = std::max(1, static_cast<int>(std::lround(drawableHeight * MAX_ASPECT)));
    width = column;
    height = drawableHeight;
    columnX = (drawableWidth - column) / 2;
    columnY = 0;
  }
  // True when the column leaves bands of world at its sides.
  static bool IsPillarboxed() { return width < drawableWidth; }
};

}  // namespace engine
