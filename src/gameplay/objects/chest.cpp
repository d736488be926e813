/*
 * Turns an up press at a closed chest into one opening and a shower of loot. The state lives in
 * two places: the animation track steps from idle_start through triggered to idle_stop, and a
 * profile flag under persistentId_ carries it over to later visits. PlayerTriggered leads to
 * tryOpen, which starts openTimer_; its callback opened stores the flag and enables lootTimer_,
 * whose callback lootWave re-arms itself until the waves run out. Both timers advance only through
 * update.
 */
#include "gameplay/objects/chest.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/objects/consumable.h"
#include "physics/culling.h"
#include "physics/phys.h"
#include "gameplay/player/itemspawner.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"

#include <cstdlib>

namespace Velkor {

namespace {

constexpr float CHEST_DEPTH = -0.005f;
constexpr float LOOT_RAISE = 0.2f;

double TrackLength(Surface* surface, const std::string& name) {
  return surface->animation ? surface->animation->trackLength(name) : 0.0;
}

Profile* ProfileOf(PlayerPresence* player) { return player != nullptr ? player->getProfile() : nullptr; }

} // namespace

// Members are initialised in declaration order, so lootInterval_ has to stay declared ahead of
// lootTimer_, which reads it.
Chest::Chest(Surface* surface, int id, AudioPlayer* audio, const std::string& levelFile, PlayerPresence* player,
             EventAggregator* events, ItemSpawner* spawner)
    : InteractiveObject(id), surface_(surface), audio_(audio), levelFile_(levelFile), player_(player),
      lootTimer_(lootInterval_), openTimer_(TrackLength(surface, "triggered")), events_(events), spawner_(spawner) {
  // The key has to exist before checkIfChestHasBeenOpened looks it up below.
  generateId();
  surface_->translate(AXIS_Z, CHEST_DEPTH);
  lootTimer_.onDone([this] { lootWave(); });
  openTimer_.onDone([this] { opened(); });
  lootTimer_.disable();
  openTimer_.disable();
  checkIfChestHasBeenOpened();
  events_->subscribe<Event::PlayerTriggered>(this);
}

Chest::~Chest() { events_->unsubscribe<Event::PlayerTriggered>(this); }

void Chest::generateId() { persistentId_ = CellKey("CH_", levelFile_, *surface_); }

void Chest::checkIfChestHasBeenOpened() {
  const Profile* profile = ProfileOf(player_);
  // Presence counts, whatever the value.
  const bool opened = profile != nullptr && profile->hasBoolean(persistentId_);
  surface_->body->activated = opened;
  setTrack(opened ? "idle_stop" : "idle_start");
}

void Chest::setTrack(const std::string& name) {
  if (surface_->animation) surface_->animation->setTrack(name, false, true, false);
}

std::string Chest::currentTrack() const { return surface_->animation ? surface_->animation->currentTrack() : ""; }

void Chest::update(double dt) {
  // opened enables lootTimer_, so openTimer_ goes first; swapped, the first wave would slip to a
  // later update.
  openTimer_.remove(dt);
  lootTimer_.remove(dt);
  const Profile* profile = ProfileOf(player_);
  if (profile == nullptr) return;

  const auto [cx, cy] = GetCenterOfBB(surface_->body->bb);
  const auto chest = GridCoordSystem::TranslateNdcToGrid({cx, cy, 0.0f, 0.0f, 0.0f});
  const Point at = player_->centerGrid();
  const float dx = chest.x - at.x;
  const float dy = chest.y - at.y;
  // Squaring spares the sign: 0.8 cells off gives 0.64 and shows the prompt, 1.1 gives 1.21 and
  // does not. tryOpen uses another test, the player's centre inside the chest's box.
  if (dx * dx <= 1.0f && dy * dy <= 1.0f && !player_->inAir() && !profile->hasBoolean(persistentId_))
    player_->setNotificationText(PROMPT);
}

void Chest::handle(const Event::PlayerTriggered&) { tryOpen(); }

void Chest::tryOpen() {
  if (surface_->body->activated || player_ == nullptr) return;
  const auto [px, py] = GetCenterOfBB(player_->getBoundingBox());
  if (!Culling().containsPoint(surface_->body->bb, Point{px, py})) return;
  // Nothing in the opening sequence sets activated, so it is the track that turns away a second
  // press in the same visit.
  if (currentTrack() != "idle_start") return;
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::OPEN_CHEST, 1.0f, true);
  setTrack("triggered");
  openTimer_.reset();
  openTimer_.enable();
}

void Chest::opened() {
  setTrack("idle_stop");
  // It stands at 0: the first wave follows in this same update.
  lootTimer_.enable();
  // Stored before the first wave is thrown, so a visit that ends mid-shower still counts the chest
  // as opened.
  if (Profile* profile = ProfileOf(player_)) profile->setBoolean(persistentId_, true, true);
}

void Chest::lootWave() {
  --lootWavesLeft_;
  const auto [cx, cy] = GetCenterOfBB(surface_->body->bb);
  for (int drop = 0; drop < 2; ++drop) {
    // The remainder is 0 to 99, so r runs from 0.00 to 0.99: 37 throws left, 50 throws right.
    const float r = static_cast<float>(std::rand() % 100) / 100.0f;
    if (spawner_ != nullptr)
      spawner_->createMinorLootDrop(cx, cy + LOOT_RAISE, r < 0.5f ? ItemSpawner::LEFT : ItemSpawner::RIGHT);
  }
  // The count was lowered on entry, so the last wave finds 0 and leaves the timer as it is, which
  // ends the shower.
  if (lootWavesLeft_ > 0) lootTimer_.reset();
}

} // namespace Velkor
