#pragma once

#include "core/boundingbox.h"
#include "core/vec.h"
#include "render/text.h"

#include <memory>
#include <string>

namespace Velkor {

class SceneDrawTarget;
class Surface;
struct GameContext;
struct ViewPort;
namespace Equippable {
class EquipCycle;
class PlayerSword;
} // namespace Equippable

// What the developer switches draw over the player: the outlines of its boxes and of its
// equipment's, and the name of the level it is in. Both start switched off.
class DeveloperView {
public:
  explicit DeveloperView(GameContext* context);
  ~DeveloperView();
  DeveloperView(const DeveloperView&) = delete;
  DeveloperView& operator=(const DeveloperView&) = delete;

  void showOutlines(bool on) { outlines_ = on; }
  void showLevelInfo(bool on) { levelInfo_ = on; }
  bool showsOutlines() const { return outlines_; }

  // Inside the player's view matrix: the boxes are drawn raise lower, as the player's
  // picture stands raise above its body.
  void drawOutlines(SceneDrawTarget* target, double dt, const BoundingBox& body, const BoundingBox& interaction,
                    float raise, Equippable::PlayerSword& sword, Equippable::EquipCycle& cycle, const ViewPort& view,
                    const Point& offset, const Vector2& translation);
  // Outside any view matrix; nothing while switched off.
  void drawLevelInfo(const std::string& level, SceneDrawTarget* target);

private:
  // Red body, green interaction box, blue sword, yellow secondary items.
  std::unique_ptr<Surface> colours_[4];
  Text levelText_;
  bool levelInfo_ = false;
  bool outlines_ = false;
};

} // namespace Velkor
