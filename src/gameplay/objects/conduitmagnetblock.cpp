/*
 * Runs the orb through two phases split by electrified_. Until a collision sets that flag,
 * updateEntity leaves the behaviour to MagnetBlock; afterwards it ticks destroyStory_ instead,
 * which the constructor queued in full and which ends in burst. burst spawns explosions and parts,
 * dispatches the discharge event, lowers the boss meter and removes the entity. The position event
 * goes out in both phases.
 */
#include "gameplay/objects/conduitmagnetblock.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/player/itemspawner.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scripteventaggregator.h"
#include "scripting/uihost.h"

#include <exception>
#include <memory>

namespace Velkor {

using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::LuaMember;

const std::string ConduitMagnetBlock::EXPLOSION = "RESOURCES\\ENEMIES\\PARTICLE_EXPLOSION_SPRITESHEET";
const std::string ConduitMagnetBlock::MAGNET_PARTS = "RESOURCES\\DUSKSPIRE\\CONDUIT-MAGNET-PARTS";

ConduitMagnetBlock::ConduitMagnetBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context,
                                       ItemSpawner* spawner, Scripting::UIHost* pump, const std::string& levelFile)
    : MagnetBlock(surface, id, player, context, spawner, levelFile), pump_(pump), color_(getArg("color", "")),
      destroyStory_(surface) {
  // Queued here, but played only once updateEntity ticks the story, so the quake waits until the
  // orb is electrified.
  destroyStory_
      .then([this] {
        context_->events->publish(Event::QuakeOccured{1.0f, 1.0, false, Event::QuakeOccured::SINE});
      })
      .track("elec")
      .then([this] {
        // Without audio only this step is cut short; the fuse and the burst still follow.
        if (context_->audio == nullptr) return;
        for (const int sound : {Sounds::ELECTRICITY_FLARE, Sounds::TELEPORT, Sounds::TELEPORT_2})
          context_->audio->playSoundFx(sound, 1.0f, false);
      })
      .waitFor(FUSE)
      .then([this] { burst(); });
}

void ConduitMagnetBlock::onCollide(PhysicalProperties* self, PhysicalProperties* other) {
  MagnetBlock::onCollide(self, other);
  // This goes one way: nothing here clears the flag, so a further touch neither restarts nor stops
  // the story.
  if (!electrified_ && other != nullptr && other->type == TYPE_ELECTRIFIES) electrified_ = true;
}

void ConduitMagnetBlock::updateEntity(double dt) {
  const Point grid = entityGrid();
  // The pointer owns the table and frees it when this call ends; the dispatch below is only lent
  // it.
  const std::unique_ptr<LuaMember> position(Scripting::CreateLuaTable(
      {{"x", CreateLuaNumber(grid.x)}, {"y", CreateLuaNumber(grid.y)}, {"color", CreateLuaString(color_)}}));
  Scripting::DispatchSoftEvent(EVT_POSITION, position.get(), context_->events);
  if (electrified_)
    destroyStory_.tick(dt);
  else
    MagnetBlock::updateEntity(dt);
}

void ConduitMagnetBlock::burst() {
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::THUNDER_CHARGE, 1.0f, false);
  const Point grid = entityGrid();
  const float gx = grid.x;
  const float gy = grid.y;
  if (spawner_ != nullptr) {
    // The corners of a square two cells wide with the orb's cell at its lower right: from (10, 5)
    // they are (8, 7), (10, 7), (10, 5) and (8, 5).
    const Point explosions[] = {{gx - 2, gy + 2}, {gx, gy + 2}, {gx, gy}, {gx - 2, gy}};
    for (const Point& at : explosions)
      Creature::Spawn(spawner_, levelFile_, EXPLOSION, Creature::At::GRID, at.x, at.y, 0.5f);
    // The left pair gets a negative vx and the right pair a positive one, so the pieces spread
    // apart; the upper pair also gets the larger vy, 1.5 against 1.0.
    spawnMagnetPart(gx - 1.5f, gy + 1.5f, -0.25f, 1.5f, "_0");
    spawnMagnetPart(gx, gy + 1.5f, 0.25f, 1.5f, "_1");
    spawnMagnetPart(gx - 1.5f, gy, -0.5f, 1.0f, "_2");
    spawnMagnetPart(gx, gy, 0.5f, 1.0f, "_3");
  }
  const std::unique_ptr<LuaMember> gone(Scripting::CreateLuaTable({{"color", CreateLuaString(color_)}}));
  Scripting::DispatchSoftEvent(EVT_DISCHARGED, gone.get(), context_->events);
  lowerMeter();
  removeEntity();
}

// The meter belongs to the fight's script: without it the orb still goes.
void ConduitMagnetBlock::lowerMeter() {
  if (pump_ == nullptr || !pump_->hasBossMeter(BOSS_METER)) {
    Log::Write(Log::warn, std::string("The conduit orb of ") + levelFile_ + " burst with no boss meter \"" +
                              BOSS_METER + "\" to lower");
    return;
  }
  // A failure derived from std::exception ends in the log, so burst still reaches removeEntity.
  try {
    pump_->reduceBossMeter(BOSS_METER, METER_LOSS);
  } catch (const std::exception& e) {
    Log::Write(Log::warn, std::string("The boss meter \"") + BOSS_METER + "\" could not be lowered: " + e.what());
  }
}

void ConduitMagnetBlock::spawnMagnetPart(float gx, float gy, float vx, float vy, const std::string& track) {
  if (spawner_ == nullptr) return;
  std::unique_ptr<LuaMember> arguments(Scripting::CreateLuaTable(
      {{"vx", CreateLuaNumber(vx)}, {"vy", CreateLuaNumber(vy)}, {"track", CreateLuaString(track)}}));
  // Unlike the event tables, this one is moved into the call, so arguments must not be used after
  // it.
  Creature::Spawn(spawner_, levelFile_, MAGNET_PARTS, Creature::At::GRID, gx, gy, 1.0f, std::move(arguments));
}

} // namespace Velkor
