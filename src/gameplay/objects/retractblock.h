#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A solid block (behaviour 31) that a story moment removes: on "continue-story" for it the
// screen shakes, it plays "retracting" and two seconds later stops being solid and moves
// behind the scene. The profile flag "shade-retract-1", set by scripts, builds it retracted.
class RetractBlock : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* EVT_CONTINUE_STORY = "continue-story";
  static constexpr const char* STORY_ID = "retract-block";
  static constexpr const char* RETRACTED_FLAG = "shade-retract-1";
  static constexpr int HIDE_TIMER = 1;
  static constexpr int TRACK_TIMER = 2;
  static constexpr double HIDE_AFTER = 2.0;
  static constexpr float HIDDEN_DEPTH = -0.1f;

  RetractBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
               const std::string& levelFile);
  ~RetractBlock() override;

  void handle(const Event::ScriptEvent& event) override;
  void triggerRetraction();
  // Passable and behind the scene.
  void hide();

  bool listening() const { return subscribed_; }

protected:
  void updateEntity(double dt) override;

private:
  AggregateTimer timers_;
  bool subscribed_ = false;
};

} // namespace Velkor
