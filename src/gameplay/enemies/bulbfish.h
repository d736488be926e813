#pragma once

#include "gameplay/enemies/ai.h"
#include "gameplay/enemies/ownedstate.h"
#include "gameplay/enemies/sunkencreature.h"
#include "gameplay/objects/storyboard.h"
#include "gameplay/player/playerevents.h"

namespace Velkor {

// A fish that swims straight at the player through everything, backing off for 1.3 s when
// the player is hurt close by.
class BulbFish : public SunkenCreature, private SubscribeTo<Event::PlayerHurt> {
public:
  enum class EntityState { Start = 0, Swimming = 1, Chilling = 2 };
  enum class EntityEvent { Begin = 0, PlayerHurtClose = 1, ChillOver = 2 };
  using Machine = FSM::FiniteAutomata<EntityState, EntityEvent>;

  BulbFish(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile);
  ~BulbFish() override;

  Machine::Table createStateTable();
  EntityState state() const { return machine_.currentState(); }

  using SunkenCreature::handle;
  void handle(const Event::PlayerHurt& event) override;

protected:
  void updateEntity(double dt) override;
  void onDeath() override;

private:
  class SwimmingState : public FSM::OwnedState<Machine, BulbFish> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  class ChillingState : public FSM::OwnedState<Machine, BulbFish> {
  public:
    using OwnedState::OwnedState;
    void enter(Machine* machine) override;
    void update(double dt) override;
  };

  // At speed toward the player (negative: away); still when on the player.
  Vector2 towardPlayer(float speed);

  AI ai_;
  Storyboard chillStory_;
  SwimmingState swimmingState_;
  ChillingState chillingState_;
  Machine machine_;
};

} // namespace Velkor
