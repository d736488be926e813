#pragma once

#include "gameplay/player/allitems.h"
#include "gameplay/player/itemowner.h"
#include "profile/profiledata.h"

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;
class Profile;
class Surface;

namespace Equippable {
class EquipCycle;
class PlayerSword;
} // namespace Equippable

namespace ProfileScreen {

// The figure of one save slot in its armour with its sword and the item it has in hand,
// standing in for the player towards the equipment that draws itself on it. Without a
// save file it has no profile and holds no item.
class FakePlayer : public ItemOwner {
public:
  FakePlayer(GameContext* context, ProfileNumber::Profile slot);
  ~FakePlayer() override;

  // Loads the slot's profile again once the file exists; without one the last stays.
  // A damaged file throws, and the last profile stays too.
  void reload();
  void advance(double dt);
  void render();
  double animationLength(const std::string& track) const;
  Surface* body() const { return body_.get(); }
  Equippable::PlayerSword* sword() const { return sword_.get(); }
  // Null until a profile was loaded by reload().
  Equippable::EquipCycle* equipCycle() const { return equipCycle_.get(); }

  Point centerGrid() const override { return {}; }
  Point center() const override { return {}; }
  BoundingBox getBoundingBox() const override { return {}; }
  int direction() const override { return 1; }
  void renderEquippedItem(Surface* item) override;
  void setAnimationTrack(const std::string& name, bool keepTime) override;
  bool inAir() const override { return false; }
  Profile* getProfile() const override { return profile_.get(); }
  PlayerTypes::State state() const override { return PlayerTypes::NORMAL; }
  void heal(int) override {}
  PlayerStats stats() const override;

private:
  std::unique_ptr<Profile> readProfile() const;

  // Destroyed from the last: the equipment goes before the profile it reads.
  std::unique_ptr<Surface> body_;
  std::unique_ptr<Equippable::PlayerSword> sword_;
  GameContext* context_;
  ProfileNumber::Profile slot_;
  double lastStep_ = 0.0;
  std::unique_ptr<Profile> profile_;
  SecondaryItemContainer container_;
  std::unique_ptr<Equippable::EquipCycle> equipCycle_;
};

} // namespace ProfileScreen
} // namespace Velkor
