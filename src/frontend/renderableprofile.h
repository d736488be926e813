#pragma once

#include "core/aggregatetimer.h"
#include "frontend/fakeplayer.h"
#include "gameplay/player/allitems.h"
#include "profile/profiledata.h"
#include "render/text.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

struct GameContext;
struct ProfileInfo;
class HudBar;
class ItemOwner;
class Surface;

// The icons of the shield and the secondary items the owner's profile has unlocked, on
// the card: each item keeps its place in the row whether or not those before it show.
class ItemBar {
public:
  ItemBar(ItemOwner* owner, GameContext* context);
  ~ItemBar();
  void update(double dt);

private:
  ItemOwner* owner_;
  GameContext* context_;
  SecondaryItemContainer container_;
  std::vector<Equippable::SecondaryItem*> items_;
  std::unique_ptr<Surface> icon_;
  float x_ = -6.75f;
  float y_ = -5.5f;
};

namespace ProfileScreen {

// One save slot's card: an invitation for an empty slot; hearts, the shield icon, hints
// and the figure for an occupied one; a note for a slot whose file cannot be read. It
// names the slot, makes its backdrop, deletes it, and runs the game start: the sword
// goes up, the curtain closes, and the slot's game is asked for once.
class RenderableProfile {
public:
  RenderableProfile(GameContext* context, float x, float y, ProfileNumber::Profile slot, int maxNameLength);
  ~RenderableProfile();
  RenderableProfile(const RenderableProfile&) = delete;
  RenderableProfile& operator=(const RenderableProfile&) = delete;

  void render(double dt);
  // The slot's file existed at the last reload (damaged or not).
  bool exists() const { return exists_; }
  // The file exists but could not be read: it can only be deleted.
  bool damaged() const { return damaged_; }
  void raiseWeapon();
  void reload();
  // Deletes the slot's file; one that cannot be deleted stays, with the refusal sound.
  void kill();
  std::string name() const;
  // Owned by the caller.
  Surface* createBackdropPtr() const;

  float curtain() const { return curtain_; }
  const ProfileInfo* info() const { return info_.get(); }
  FakePlayer& figure() { return player_; }

private:
  float x_, y_;
  ProfileNumber::Profile slot_;
  std::unique_ptr<ProfileInfo> info_;
  Text newAdventure_;
  Text hints_;
  Text damagedNote_;
  GameContext* context_;
  bool exists_ = false;
  bool damaged_ = false;
  // The read error last logged: the slots are read again each time the screen opens.
  std::string reported_;
  int maxNameLength_;
  std::unique_ptr<Surface> heart_;
  std::unique_ptr<HudBar> hearts_;
  FakePlayer player_;
  AggregateTimer timers_;
  float curtain_ = 0.0f;
  ItemBar itemBar_;
};

} // namespace ProfileScreen
} // namespace Velkor
