#pragma once

#include "gameplay/objects/nativeentity.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor {

// The creatures of the sunken boss room (fish, notes, bubbles): the boss's death, sent as the
// script event "ban_killed", and a touch of a harpoon body (script type 33) both end them.
class SunkenCreature : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static const std::string BANSHEE_KILLED_EVENT;
  static constexpr int32_t HARPOON_TYPE = 33;

  SunkenCreature(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                 const std::string& levelFile);
  ~SunkenCreature() override;

  using NativeEntity::handle;
  void handle(const Event::ScriptEvent& event) override;
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

protected:
  // Called last by a kind's constructor: a construction that failed before leaves no subscriber.
  void listen();
  // The harpoon's touch, after the enemy's own contact handling: destroyed unless overridden.
  virtual void onHarpoon() { destroyEntity(); }
  // Contacts with bodies of any other script type.
  virtual void onTouch(PhysicalProperties*) {}
  // The water splash every one of them ends in.
  void splash();

private:
  bool listening_ = false;
};

} // namespace Velkor
