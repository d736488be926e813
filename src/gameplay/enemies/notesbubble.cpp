/*
 * Runs a drifting bubble from two helpers that updateEntity advances: a sequence that times the
 * warning and the burst, and a timer that flips the visibility once the sequence has started it.
 * The bubble's own clock shapes its bob. Bursting and being harpooned each spawn their objects
 * first and then destroy the bubble.
 */
#include "gameplay/enemies/notesbubble.h"

#include "sound/sounds.h"
#include "gameplay/enemies/creatureargs.h"
#include "gameplay/enemies/creaturekit.h"
#include "physics/phys.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

namespace {

constexpr int BLINK_TIMER = 1;
constexpr double BLINK_SECONDS = 0.1;
constexpr int FALLBACK_DAMAGE = 10;
constexpr float BOX_SCALE = 0.75f;
// One seventh of a turn.
constexpr double NOTE_STEP = 0.8975979;
constexpr float NOTE_DEPTH = 0.2f;
constexpr float BOB_SPEED = 0.5f;
constexpr float BOB_RATE = 2.0f;

} // namespace

NotesBubble::NotesBubble(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                         const std::string& levelFile)
    : SunkenCreature(surface, id, player, context, spawner, levelFile), sequence_(surface) {
  ReadArgs(*this, {{"burst_time", &burstTime_, 3.5f},
                   {"warn_time", &warnTime_, 1.0f},
                   {"v_scale", &noteSpeed_, 1.0f},
                   {"offset", &offset_, 0.0f},
                   {"vx", &speedX_, 0.25f},
                   {"note_damage", &damage_, 0}});
  // A "note_damage" of 0 counts as not given, so "damage" is read next and then the fallback of
  // 10. The result serves both the bubble's touch and its notes.
  if (damage_ == 0) damage_ = getArg("damage", FALLBACK_DAMAGE);
  PhysicalProperties* own = surface->body;
  bindDirectionToSpeed(false);
  own->affectedByDynamicStoppers = false;
  own->resolveStatic = false;
  own->resolveDynamic = false;
  own->g = 0.0f;
  SetCustomSoundWhenDies(Sounds::BOUNCE);
  spawnLoot(false);
  own->baseDamage = static_cast<float>(damage_);
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  // The callback restarts its own timer, so the sprite changes every 0.1 s, a full blink taking
  // 0.2 s.
  timers_.registerTimer(BLINK_TIMER, BLINK_SECONDS, [this] {
    surface_->visible = !surface_->visible;
    timers_.restart(BLINK_TIMER);
  });
  // "burst_time" includes the warning: with the defaults the blinking starts at 3.5 - 1.0 = 2.5 s
  // and the burst comes at 3.5 s.
  sequence_.waitFor(burstTime_ - warnTime_)
      .then([this] { timers_.restart(BLINK_TIMER); })
      .waitFor(warnTime_)
      .then([this] { burst(); });
  listen();
}

void NotesBubble::updateEntity(double dt) {
  clock_ += static_cast<float>(dt);
  sequence_.tick(dt);
  timers_.reduceTick(dt);
  setVelocityX(speedX_);
  // The sine sets speed, not position: the bob repeats about every 3.14 s and spans 2 * 0.5 / 2 =
  // 0.5 units.
  setVelocityY(BOB_SPEED * std::sin(BOB_RATE * clock_));
}

void NotesBubble::burst() {
  const Point g = entityGrid();
  using Scripting::CreateLuaNumber;
  for (int i = 0; i < NOTES; ++i) {
    // The offset is added to the step, so it widens each gap instead of turning the fan: note 0
    // keeps angle 0 and note 6 shifts by six offsets. With offset 0 and speed 1, note 0 gets (0,
    // 1) and note 1 about (0.78, 0.62).
    const double theta = i * (NOTE_STEP + offset_);
    std::unique_ptr<Scripting::LuaMember> args(
        Scripting::CreateLuaTable({{"vx", CreateLuaNumber(noteSpeed_ * std::sin(theta))},
                                   {"vy", CreateLuaNumber(noteSpeed_ * std::cos(theta))},
                                   {"track", Scripting::CreateLuaString("_" + std::to_string(i))},
                                   {"damage", CreateLuaNumber(damage_)}}));
    Creature::Spawn(spawner_, levelFile_, Res::Enemies::Sunken::Note, Creature::At::GRID, g.x - 0.5f, g.y + 0.5f,
                    NOTE_DEPTH, std::move(args));
  }
  destroyEntity();
}

// Popped once: a second harpoon in the same frame leaves no second heart.
void NotesBubble::onHarpoon() {
  if (popped_) return;
  popped_ = true;
  const Point g = entityGrid();
  Creature::Spawn(spawner_, levelFile_, Res::Pickups::SmallHealth, Creature::At::GRID, g.x - 0.5f, g.y + 0.5f, 0.0f);
  destroyEntity();
}

void NotesBubble::onDeath() { splash(); }

} // namespace Velkor
