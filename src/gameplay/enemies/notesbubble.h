#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/sunkencreature.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A bubble drifting sideways with a gentle bob; it blinks a warning and bursts into a fan of
// seven notes. A harpoon pops it early and leaves a heart; a sword hit pops it without notes.
class NotesBubble : public SunkenCreature {
public:
  static constexpr int NOTES = 7;

  NotesBubble(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
              const std::string& levelFile);

  bool popped() const { return popped_; }
  float damage() const { return damage_; }

protected:
  void updateEntity(double dt) override;
  void onDeath() override;
  void onHarpoon() override;

private:
  void burst();

  AggregateTimer timers_;
  Storyboard sequence_;
  bool popped_ = false;
  float clock_ = 0.0f;
  float speedX_ = 0.0f;
  float burstTime_ = 3.5f;
  float warnTime_ = 1.0f;
  float noteSpeed_ = 1.0f;
  float offset_ = 0.0f;
  int damage_ = 0;
};

} // namespace Velkor
