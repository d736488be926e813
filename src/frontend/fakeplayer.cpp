/*
 * Draws a save slot's figure and answers the questions its equipment asks of a player. The
 * constructor tries to read the profile to choose the armour, but the equipment cycle is first
 * created by reload(), so no item is drawn before that. Each frame advance() stores the time step
 * and render() uses it for the body; the equipment can call back into renderEquippedItem, which
 * draws with the same step.
 */
#include "frontend/fakeplayer.h"

#include "core/gamecontext.h"
#include "frontend/frontendmath.h"
#include "gameplay/player/equipcycle.h"
#include "gameplay/player/playersword.h"
#include "gameplay/player/smallshield.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/animation.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "worlddata/mapreader.h"

#include <algorithm>

namespace Velkor::ProfileScreen {

namespace {
// A damaged file leaves the figure without a profile; the card reports the damage.
std::unique_ptr<Profile> ReadOrNone(ProfileNumber::Profile slot) {
  try {
    if (!ProfileApi::ProfileExists(slot)) return nullptr;
    return std::make_unique<Profile>(slot, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  } catch (const std::exception&) {
    return nullptr;
  }
}
} // namespace

FakePlayer::FakePlayer(GameContext* context, ProfileNumber::Profile slot)
    : context_(context), slot_(slot), profile_(ReadOrNone(slot)), container_(static_cast<ItemOwner*>(this), context) {
  const int last = static_cast<int>(Keys::ARMORS.size()) - 1;
  // An armour value outside the table is pulled to its nearest end, and a slot without a profile
  // gets the first armour.
  const int armour = profile_ ? std::clamp(profile_->armor(), 0, last) : 0;
  body_.reset(FrontEnd::MakeSurface(context_, Keys::ARMORS[armour]));
  FrontEnd::ScaleToOneFrame(body_.get());
  body_->translateGrid(0.0f, 0.0f, 0.0f);
  body_->translateGrid(-12.5f, 0.0f, 0.0f);
  sword_ = std::make_unique<Equippable::PlayerSword>(this, context_);
}

FakePlayer::~FakePlayer() = default;

// Unlike ReadOrNone, this lets the exceptions of a damaged file through to the caller of reload().
std::unique_ptr<Profile> FakePlayer::readProfile() const {
  if (!ProfileApi::ProfileExists(slot_)) return nullptr;
  return std::make_unique<Profile>(slot_, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
}

void FakePlayer::reload() {
  // The new profile is read before anything is released, so an exception or an absent file leaves
  // the old profile and its cycle untouched.
  std::unique_ptr<Profile> fresh = readProfile();
  if (!fresh) return;
  // The cycle reads the profile it was made with: it goes first.
  equipCycle_.reset();
  profile_ = std::move(fresh);
  equipCycle_ = std::make_unique<Equippable::EquipCycle>(container_.items(), container_.shield(), profile_.get(),
                                                         context_);
}

void FakePlayer::advance(double dt) { lastStep_ = dt; }

void FakePlayer::render() {
  context_->renderer->draw(body_.get(), lastStep_);
  sword_->render();
  if (equipCycle_) equipCycle_->render();
}

double FakePlayer::animationLength(const std::string& track) const {
  return body_->animation ? body_->animation->trackLength(track) : 0.0;
}

// The item takes over the body's position, flip, scale and current track, so it follows the
// figure's pose. Setting the track is left out when either of the two has no animation.
void FakePlayer::renderEquippedItem(Surface* item) {
  const Vector3& at = body_->translation();
  item->translate(AXIS_X, at.x);
  item->translate(AXIS_Y, at.y);
  item->flip(FLIP_HORIZONTAL, body_->flipped(FLIP_HORIZONTAL));
  const auto [w, h] = body_->scaling();
  item->scale(w, h);
  if (item->animation && body_->animation)
    item->animation->setTrack(body_->animation->currentTrack(), false, true, body_->animation->isReversing());
  context_->renderer->draw(item, lastStep_);
}

void FakePlayer::setAnimationTrack(const std::string& name, bool) {
  if (body_->animation) body_->animation->setTrack(name, false, true, false);
}

// The figure is shown at full health: the first two values are both the profile's maximum, or 0
// without a profile.
PlayerStats FakePlayer::stats() const {
  const int hitPoints = profile_ ? profile_->getMaxHitpoints() : 0;
  return PlayerStats{hitPoints, hitPoints, 0};
}

} // namespace Velkor::ProfileScreen
