#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A solid block (behaviour 17) whose colour phase counts the room's lit puzzle torches:
// track "hue_3" with none, down to "hue_0" with three or more; unseen, though solid, while
// no torch burns.
class HueBlock : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* EVT_PUZZLE_TORCH_LIT = "pt-lit";
  static constexpr const char* EVT_PUZZLE_TORCH_DIED = "pt-died";
  static constexpr int PHASES = 3;

  HueBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile);
  ~HueBlock() override;

  void lateInit() override;
  void handle(const Event::ScriptEvent& event) override;

  int litTorches() const { return litTorches_; }

protected:
  void updateEntity(double dt) override;

private:
  int litTorches_ = 0;
};

} // namespace Velkor
