#pragma once

#include "gameplay/enemies/fsm.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

#include <cstdint>
#include <string>

namespace Velkor {

// A switch (behaviour 43) the sword turns on for "block_time_live" seconds. It announces
// itself with "__trigger" {id, subEvent, input}; the room's script answers with time-block
// triggers over the area "id" names, which toggle the blocks and the other switches there.
// A warning sound goes 3 s before the time runs out; then it announces again and turns off.
class TimeBlockSwitch : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* KIND = "time-block";
  static constexpr const char* EVT_TRIGGER = "__trigger";
  static constexpr double WARNING_AHEAD = 3.0;

  enum class EntityState : int32_t { START = 0, DISABLED = 1, ENABLED = 2 };
  enum class EntityEvent : int32_t { PLACED = 0, TURN_ON = 1, TURN_OFF = 2 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  class DisabledState : public FSM::OwnedState<Machine, TimeBlockSwitch> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
  };

  class EnabledState : public FSM::OwnedState<Machine, TimeBlockSwitch> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;

    // Turned on by another switch's message: no run of its own.
    bool silent = false;
  };

  TimeBlockSwitch(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                  const std::string& levelFile);
  ~TimeBlockSwitch() override;

  Machine::Table createStateTable();
  void handle(const Event::ScriptEvent& event) override;
  void notify();

  EntityState state() const { return machine_.currentState(); }
  float blockTimeLive() const { return blockTimeLive_; }
  const std::string& triggerId() const { return triggerId_; }

protected:
  void updateEntity(double dt) override;
  void triggerRespond(const Event::ScriptEvent& event, const std::string& kind) override;

private:
  void setTrack(const std::string& track);

  Storyboard story_;
  int inputId_;
  float blockTimeLive_;
  std::string triggerId_;
  DisabledState disabled_;
  EnabledState enabled_;
  Machine machine_;
};

} // namespace Velkor
