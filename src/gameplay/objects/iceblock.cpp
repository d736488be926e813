/*
 * Takes a block through its one break in two stages. onCollide reacts to a shattering body: it
 * marks the block broken, publishes the quake, spawns the pieces and plays the sound. The next
 * updateEntity writes the save flag and destroys the block. The constructor looks for that flag
 * under the same key and removes a block broken earlier instead of setting it up.
 */
#include "gameplay/objects/iceblock.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/player/itemspawner.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"

#include <cmath>
#include <memory>
#include <unordered_map>

namespace Velkor {

using Scripting::LuaMember;

const std::string IceBlock::DEFAULT_PIECES = "RESOURCES\\ICEPEAK\\ICEBLOCK-PARTS-16X16";

namespace {

// Paired by index with OFFSETS and the frame names: entry 0 belongs to "piece_1".
const Point VELOCITIES[IceBlock::PIECES] = {{-0.3f, 2.2f}, {-0.2f, 2.0f},   {-0.1f, 2.4f},  {0.0f, 1.8f},
                                            {0.1f, 2.3f},  {0.2f, 1.6f},    {0.3f, 2.6f},   {-0.25f, 2.5f},
                                            {-0.15f, 1.9f}, {0.0f, 0.6f},   {0.15f, 1.0f},  {0.25f, 1.7f}};
const Point OFFSETS[IceBlock::PIECES] = {{-1.5f, 1.5f},   {-1.0f, 1.5f},  {-0.5f, 1.5f},  {-1.5f, 0.9f},
                                         {-1.25f, 1.25f}, {-0.6f, 1.3f},  {-1.1f, 0.75f}, {-0.5f, 0.5f},
                                         {-0.125f, 1.0f}, {-1.5f, 0.25f}, {-1.0f, 0.0f},  {-0.25f, 0.25f}};

} // namespace

IceBlock::IceBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                   const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  // The fallback key depends on level and cell, so a block without an "id" argument that is moved
  // on the map no longer matches its old save entry.
  persistentId_ = getArg("id", getId().c_str());
  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  if (profile != nullptr && profile->hasBoolean(persistentId_)) {
    removeEntity();
    // Leaves the piece lists empty; onCollide gives up on a removed block before it would index
    // them.
    return;
  }
  pieceVelocities_.assign(std::begin(VELOCITIES), std::end(VELOCITIES));
  pieceOffsets_.assign(std::begin(OFFSETS), std::end(OFFSETS));
  PhysicalProperties* body = surface_->body;
  body->resolveOptOut = true;
  body->interactsWithPlayerSword = true;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = true;
  body->resolveStatic = false;
  surface_->hideInStaticRender = false;
  spawnLoot(true);
  setDamageMode(true);
  setInvincibility(true);
  onDamage([this](int) { SetCustomSoundWhenInvincible(0); });
}

// A block at cell 12.5, 7.0 of level "a" gets "__crystal_a_12_7". Rounding down, not cutting off,
// keeps cells on both sides of zero apart: -0.5 gives -1.
std::string IceBlock::getId() const {
  const Point grid = entityGrid();
  const std::string level = player_ != nullptr ? player_->currentlyIn() : std::string();
  return ID_PREFIX + level + "_" + std::to_string(static_cast<long>(std::floor(grid.x))) + "_" +
         std::to_string(static_cast<long>(std::floor(grid.y)));
}

std::string IceBlock::parts(const std::string& blockResource) {
  static const std::unordered_map<std::string, std::string> PARTS = {
      {"RESOURCES\\DUSKSPIRE\\CRYSTAL-32X32", "RESOURCES\\DUSKSPIRE\\CRYSTAL-PARTS-16X16"},
      {"RESOURCES\\DJUNGLE\\CRYSTAL-32X32", "RESOURCES\\DJUNGLE\\CRYSTAL-PARTS-16X16"},
      {"RESOURCES\\DJUNGLE\\CRYSTAL-32X32-WATER", "RESOURCES\\DJUNGLE\\CRYSTAL-PARTS-16X16-WATER"},
      {"RESOURCES\\SHADE-FOREST\\CRYSTAL-32X32", "RESOURCES\\SHADE-FOREST\\CRYSTAL-PARTS-16X16"},
      {"RESOURCES\\VOZADIDER\\DARK-CRYSTAL-32X32", "RESOURCES\\VOZADIDER\\DARK-CRYSTAL-PARTS-16X16"},
      {"RESOURCES\\ICEPEAK\\ICEBLOCK-32X32", DEFAULT_PIECES},
  };
  const auto found = PARTS.find(blockResource);
  // A sheet without an entry gets the ice pieces.
  return found != PARTS.end() ? found->second : DEFAULT_PIECES;
}

void IceBlock::onCollide(PhysicalProperties* self, PhysicalProperties* other) {
  NativeEntity::onCollide(self, other);
  if (other == nullptr || other->type != TYPE_SHATTERS || !intact_ || removed) return;
  // Cleared before the burst, so further contacts do not spawn the pieces again while the block
  // awaits its update.
  intact_ = false;
  broken_ = true;
  context_->events->publish(Event::QuakeOccured{1.0f, 0.5, false, Event::QuakeOccured::SINE});
  const Point grid = entityGrid();
  const std::string pieces = parts(surface_->resourceName);
  for (int n = 0; n < PIECES; ++n) {
    std::unique_ptr<LuaMember> arguments(
        Scripting::CreateLuaTable({{"vx", Scripting::CreateLuaNumber(pieceVelocities_[n].x)},
                                   {"vy", Scripting::CreateLuaNumber(pieceVelocities_[n].y)},
                                   {"frame", Scripting::CreateLuaString("piece_" + std::to_string(n + 1))}}));
    // For a block at cell 10, 5 the first piece starts at 8.5, 6.5. Each piece needs its own
    // argument table, since ownership is moved into the call.
    Creature::Spawn(spawner_, levelFile_, pieces, Creature::At::GRID, grid.x + pieceOffsets_[n].x,
                    grid.y + pieceOffsets_[n].y, PIECE_DEPTH, std::move(arguments));
  }
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::BREAKING, 1.0f, true);
}

void IceBlock::updateEntity(double) {
  if (!broken_) return;
  Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  if (profile != nullptr) profile->setBoolean(persistentId_, true, false);
  // Lowered so that a further update does not save and destroy a second time.
  broken_ = false;
  destroyEntity();
}

} // namespace Velkor
