#pragma once

#include "profile/profiledata.h"
#include "render/text.h"
#include "ui/element.h"
#include "ui/hud/charmplayer.h"
#include "ui/hud/framedpage.h"

#include <memory>
#include <string>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

// One kind's row of the charms page: the equipped charm's icon, name and description in
// the kind's colour, or the blank icon and a grey line saying none is equipped. It is
// built again whenever the equipped index of its kind changes.
class EquippedCharm {
public:
  EquippedCharm(GameContext* context, CharmPlayer* player, CharmType type, float x, float y);
  ~EquippedCharm();
  EquippedCharm(const EquippedCharm&) = delete;
  EquippedCharm& operator=(const EquippedCharm&) = delete;

  // Builds the row from the profile (and the player script's texts) as it stands.
  void setupComponents();
  // The same, only when the equipped index differs from the one shown.
  void updateComponents();
  void update(double dt);

  const Text& title() const { return title_; }
  const Text& description() const { return description_; }
  const Surface* icon() const { return icon_.get(); }

private:
  GameContext* context_;
  CharmPlayer* player_;
  CharmType type_;
  int shownIndex_ = -1;
  std::string iconKey_;
  float x_, y_;
  std::unique_ptr<Surface> icon_;
  Text title_;
  Text description_;
  // The equipped index whose missing texts were logged.
  int reported_ = -1;
};

// The in-game menu's charms page: for each kind the charm equipped. It takes no input and
// follows the profile by itself; only its frame follows a slide.
class CharmInventoryPane : public FramedPage {
public:
  CharmInventoryPane(GameContext* context, CharmPlayer* player);
  ~CharmInventoryPane() override;

  void update(double dt) override;
  void updateTexts() override;

  void updateHeader();

  const EquippedCharm& row(CharmType type) const;
  const Text& heading() const { return heading_; }

private:
  GameContext* context_;
  CharmPlayer* player_;
  Text heading_;
  EquippedCharm magicRow_;
  EquippedCharm movementRow_;
  EquippedCharm combatRow_;
};

// The name the menu host knows the page by.
using CharmsPage = CharmInventoryPane;

} // namespace UI
} // namespace Velkor
