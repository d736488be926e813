#pragma once

#include "core/aggregatetimer.h"
#include "core/eventaggregator.h"
#include "gameplay/objects/nativeentity.h"
#include "scriptvalues/scriptevents.h"

#include <string>
#include <unordered_set>

namespace Velkor {

// A solid block the player breaks (behaviour 15): by the sword from no more than 0.75 rows
// below it, by an arrow from anywhere, or by a body of script type 13 or 36. It throws four
// fragments, leaves a puff of dust (fire for a boss block) and stays broken on later visits
// unless the level lets it respawn. A chain message aimed at a block breaks it 0.05 s later
// and passes on to its neighbours in the row. Made with "mode" 1 it is one of the fragments.
class Breakable : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static const std::unordered_set<int32_t> Allowed;
  static constexpr int32_t TYPE_BREAKABLE = 10;
  static constexpr int32_t TYPE_LADDER = 4;
  static constexpr int32_t TYPE_ARROW_UPGRADE = 5;
  static constexpr int32_t TYPE_PRESSURE_PLATE = 30;
  static constexpr int32_t TYPE_SWORD = 1001;
  static const std::string EVT_CONDUIT_START_FIGHT;
  static const std::string EVT_CHAIN_BREAK_BLOCK;
  static constexpr int CHAIN_TIMER = 1;
  static constexpr int LIFE_TIMER = 2;
  static constexpr double CHAIN_SECONDS = 0.05;
  static constexpr double FRAGMENT_SECONDS = 2.0;
  static constexpr float TOO_LOW_ROWS = 0.75f;

  Breakable(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);
  ~Breakable() override;

  void lateInit() override;
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;
  void dropLoot(ItemSpawner*, const Point&, ItemSpawner::Direction) override {}
  void handle(const Event::ScriptEvent& event) override;

  void kill();
  void spawnParticle(float vx, float vy, const std::string& track);
  bool playerTooLow() const;
  bool broken() const;

  int mode() const { return mode_; }
  bool intact() const { return intact_; }
  bool bossBlock() const { return bossBlock_; }
  bool armed() const { return armed_; }
  bool respawns() const { return respawn_; }
  const std::string& persistentId() const { return persistentId_; }

protected:
  void updateEntity(double dt) override;

private:
  void setupOrdinary();
  void setupParticle();
  void chainStep();
  void spawnExplosion(const std::string& resource, float gx, float gy, float z);

  int mode_ = 0;
  AggregateTimer countdowns_;
  std::string persistentId_;
  bool intact_ = true;
  bool bossBlock_ = false;
  bool armed_ = true;
  bool respawn_ = false;
};

} // namespace Velkor
