/*
 * Collects the glyphs that Text reports while it draws and answers where they landed. The
 * constructor registers the object as the watcher and the destructor clears that registration, so
 * one instance should live at a time. Each glyph goes from world to screen coordinates, is cut by
 * the clip edges and is stored in cells, and the queries filter these records by text. Records
 * pile up until clear().
 */
#include "ui/textbounds.h"

#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"

#include <algorithm>
#include <cstdio>

namespace Velkor::Tests {

namespace {

// The screen runs from -1 to 1 on both axes, so 25 cells across give 2 / 25 and 15 down give 2 /
// 15.
constexpr float CELL_WIDTH = 0.08f;
constexpr float CELL_HEIGHT = 0.13333334f;
// Rounding in the grid transform stays far below this.
constexpr float SLACK = 1e-3f;

} // namespace

TextBounds::TextBounds(const RecordingTarget& target) : target_(target) { Text::Watch(this); }

TextBounds::~TextBounds() { Text::Watch(nullptr); }

void TextBounds::glyphDrawn(const Text& text, const Surface& glyph, const float clip[4]) {
  if (!glyph.visible || glyph.drawable == false) return;
  const glm::mat4& view = target_.view();
  const Vector3& corner = glyph.translation();
  const auto [halfWidth, halfHeight] = glyph.scaling();
  float width = 2.0f * halfWidth;
  const bool font = glyph.resourceName == Keys::Glyph::DEFAULT_FONT || glyph.resourceName == Keys::Glyph::SMALL_GUI_FONT;
  if (!font && glyph.animation) {
    const std::string& track = glyph.animation->currentTrack();
    // Caps a button glyph at its advance, one cell for tracks starting with xl and half a cell for
    // others; a narrower quad keeps its own width.
    width = std::min(width, (track.compare(0, 2, "xl") == 0 ? 1.0f : 0.5f) * CELL_WIDTH);
  }
  // The translation is the quad's top left corner, so right and bottom follow from it. Only the
  // view's scale and shift are applied; a rotated view would give wrong boxes.
  float left = view[0][0] * corner.x + view[3][0];
  float top = view[1][1] * corner.y + view[3][1];
  float right = left + view[0][0] * width;
  float bottom = top - view[1][1] * 2.0f * halfHeight;
  // A block's clip rectangle is the whole screen unless its widget narrows it (a scrolled
  // list): only a narrower edge cuts, or a glyph running off the screen would pass as cut to it.
  if (clip[0] < 1.0f) top = std::min(top, clip[0]);
  if (clip[1] < 1.0f) right = std::min(right, clip[1]);
  if (clip[2] > -1.0f) bottom = std::max(bottom, clip[2]);
  if (clip[3] > -1.0f) left = std::max(left, clip[3]);
  if (left >= right || bottom >= top) return;
  glyphs_.push_back(Glyph{text.toString(), CellBox{left / CELL_WIDTH, bottom / CELL_HEIGHT, right / CELL_WIDTH,
                                                   top / CELL_HEIGHT}});
}

std::vector<std::string> TextBounds::outside(const CellBox& box, const std::string& only) const {
  std::vector<std::string> found;
  for (const Glyph& g : glyphs_) {
    if (!only.empty() && g.text.find(only) == std::string::npos) continue;
    if (g.box.left >= box.left - SLACK && g.box.right <= box.right + SLACK && g.box.bottom >= box.bottom - SLACK &&
        g.box.top <= box.top + SLACK)
      continue;
    char where[96];
    std::snprintf(where, sizeof(where), " at (%.2f, %.2f)-(%.2f, %.2f)", g.box.left, g.box.bottom, g.box.right,
                  g.box.top);
    const std::string line = "\"" + g.text + "\"" + where;
    // Keeps one line per text, with the rectangle of its first glyph found outside.
    if (std::find_if(found.begin(), found.end(), [&g](const std::string& l) { return l.find("\"" + g.text + "\"") == 0; }) ==
        found.end())
      found.push_back(line);
  }
  return found;
}

// Counts glyphs, not text blocks: a word of five visible letters adds five.
int TextBounds::drawn(const std::string& only) const {
  return static_cast<int>(std::count_if(glyphs_.begin(), glyphs_.end(), [&only](const Glyph& g) {
    return only.empty() || g.text.find(only) != std::string::npos;
  }));
}

std::vector<CellBox> TextBounds::boxes(const std::string& only) const {
  std::vector<CellBox> found;
  for (const Glyph& g : glyphs_)
    if (g.text.find(only) != std::string::npos) found.push_back(g.box);
  return found;
}

} // namespace Velkor::Tests
