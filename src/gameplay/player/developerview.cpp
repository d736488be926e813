/*
 * Draws debugging aids: translucent boxes and a line of level text. The constructor makes four
 * coloured surfaces once, and drawOutlines moves and scales these same surfaces on every call or
 * lends them to the sword and the equip cycle. The level text has its own switch, which
 * drawOutlines does not consult.
 */
#include "gameplay/player/developerview.h"

#include "core/gamecontext.h"
#include "gameplay/player/equipcycle.h"
#include "gameplay/player/playersword.h"
#include "render/camera.h"
#include "render/inputoverlay.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"

namespace Velkor {

namespace {
constexpr float TEXT_DEPTH = 1.0f;
constexpr float LEVEL_INFO_X = -11.0f;
constexpr float LEVEL_INFO_Y = -6.0f;
} // namespace

DeveloperView::DeveloperView(GameContext* context) : levelText_(context, Keys::Glyph::DEFAULT_FONT) {
  // The index fixes the use: red for the body, green for the interaction box, blue for the sword
  // and yellow for the equip cycle.
  const int rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  for (int i = 0; i < 4; ++i) {
    colours_[i].reset(context->composer->createSolidColor(rgb[i][0], rgb[i][1], rgb[i][2]));
    colours_[i]->alpha(0.5f);
  }
}

DeveloperView::~DeveloperView() = default;

void DeveloperView::drawOutlines(SceneDrawTarget* target, double dt, const BoundingBox& body,
                                 const BoundingBox& interaction, float raise, Equippable::PlayerSword& sword,
                                 Equippable::EquipCycle& cycle, const ViewPort& view, const Point& offset,
                                 const Vector2& translation) {
  const BoundingBox boxes[2] = {body, interaction};
  const float depths[2] = {1.1f, 1.2f};
  for (int i = 0; i < 2; ++i) {
    Surface* outline = colours_[i].get();
    outline->translate(boxes[i].x, boxes[i].y - raise, depths[i]);
    // Half of each side is passed: a box 0.4 wide and 0.6 high gives the factors 0.2 and 0.3.
    outline->scale(boxes[i].width / 2.0f, boxes[i].height / 2.0f);
    target->draw(outline, dt);
  }
  sword.renderDebugOutlines(colours_[2].get(), target, view, offset, translation);
  cycle.renderDebugOutlines(colours_[3].get(), target, view, offset, translation);
}

void DeveloperView::drawLevelInfo(const std::string& level, SceneDrawTarget* target) {
  if (!levelInfo_) return;
  levelText_.write(level, LEVEL_INFO_X, LEVEL_INFO_Y, TEXT_DEPTH);
  // The text is written anew on each call, so no time has to pass for it.
  levelText_.update(0.0, target);
}

} // namespace Velkor
