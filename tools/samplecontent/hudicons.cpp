/*
 * Paints the HUD's hearts, coin and filling bottle as rectangles and single pixels on 16 x 16
 * frames, with y growing downwards. AddHudIcons only queues a name and a drawing function for each
 * icon; nothing is painted until a caller runs that function with a Painter. Later fills cover
 * earlier ones, so the order inside each drawing matters.
 */
#include "samplecontent/hudicons.h"

namespace Velkor::Sample {

namespace {

const Rgba RED{214, 38, 58, 255};
const Rgba RED_LIGHT{246, 120, 128, 255};
const Rgba AZURE{72, 156, 236, 255};
const Rgba AZURE_LIGHT{170, 214, 252, 255};
const Rgba OUTLINE{92, 84, 96, 255};
const Rgba GOLD{242, 196, 60, 255};
const Rgba DARK_GOLD{176, 128, 30, 255};
const Rgba GLASS{222, 226, 236, 255};
const Rgba CORK{120, 82, 46, 255};

// A heart 12 pixels wide, so that hearts three quarters of a cell apart just
// touch. Only columns below `until` are painted (a half heart stops at the
// middle).
void Heart(Painter& p, const Rgba& body, const Rgba& shine, int until = 16) {
  const auto row = [&](int x, int y, int width, const Rgba& colour) {
    for (int i = x; i < x + width; ++i)
      if (i < until) p.put(i, y, colour);
  };
  row(3, 4, 4, body);
  row(9, 4, 4, body);
  for (int y = 5; y < 7; ++y) row(2, y, 12, body);
  for (int y = 0; y < 6; ++y) row(2 + y, 7 + y, 12 - 2 * y, body);
  row(4, 5, 2, shine);
}

void EmptyHeart(Painter& p) {
  Heart(p, OUTLINE, OUTLINE);
  p.fill(4, 6, 8, 2, Rgba{24, 20, 28, 255});
  p.fill(6, 8, 4, 2, Rgba{24, 20, 28, 255});
}

// The bottle with its contents risen to level of 5.
void FillingBottle(Painter& p, int level) {
  p.fill(6, 2, 4, 3, CORK);
  p.frame(4, 5, 8, 9, GLASS);
  // Integer division spreads the six levels over the bottle's seven inner rows: 0 to 5 give 0, 1,
  // 2, 4, 5 and 7 rows. The liquid ends on row 12, just above the frame's bottom edge.
  const int height = level * 7 / 5;
  if (height > 0) p.fill(5, 13 - height, 6, height, level == 5 ? RED : RED_LIGHT);
}

}  // namespace

void AddHudIcons(IconDrawings& icons) {
  icons.emplace_back("default", [](Painter& p) { Heart(p, RED, RED_LIGHT); });
  icons.emplace_back("heart_0", [](Painter& p) { Heart(p, RED, RED_LIGHT); });
  icons.emplace_back("heart_1", [](Painter& p) { Heart(p, RED, RED_LIGHT, 8); });
  icons.emplace_back("heart_2", [](Painter& p) { Heart(p, AZURE, AZURE_LIGHT); });
  icons.emplace_back("heart_3", [](Painter& p) { Heart(p, AZURE, AZURE_LIGHT, 8); });
  icons.emplace_back("heart_empty", EmptyHeart);
  icons.emplace_back("coin", [](Painter& p) {
    p.fill(4, 3, 8, 10, GOLD);
    p.fill(3, 5, 10, 6, GOLD);
    p.frame(4, 3, 8, 10, DARK_GOLD);
    p.fill(7, 5, 2, 6, DARK_GOLD);
  });
  // The level is captured by value because the drawing runs after the loop variable is gone.
  for (int level = 0; level <= 5; ++level)
    icons.emplace_back("bottle_cd_" + std::to_string(level), [level](Painter& p) { FillingBottle(p, level); });
}

}  // namespace Velkor::Sample
