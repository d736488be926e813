#pragma once

#include "gameplay/enemies/ai.h"
#include "gameplay/objects/nativeconsumable.h"
#include "resources/gemkeys.h"

#include <memory>
#include <string>

namespace Velkor {

// A gem of the level (behaviours 49 to 52): gold once, for good. Hidden in breakable blocks
// it waits, still and with a small box, until none covers it; then it floats up and down.
class Gem : public NativeConsumable {
public:
  static constexpr double PERIODIC_TIME = 0.5235987755982988;
  static constexpr double BOB_AMPLITUDE = 0.005833333333333334;
  static constexpr double BOB_RATE = 12.0;
  static constexpr int32_t GEM_TYPE = 19;
  static constexpr float HIDDEN_SCALE = 0.5f;
  static constexpr float REVEALED_SCALE = 1.4f;
  static constexpr const char* KEY_PREFIX = "CO_";

  Gem(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
      const std::string& levelFile, const std::string& sparkleResource, int value);

  std::string generateKey(PhysicalProperties* body, const std::string& levelFile) const;

  bool revealed() const { return revealed_; }
  int value() const { return value_; }

protected:
  void updateEntity(double dt) override;
  void onConsumed() override;

private:
  std::string sparkleResource_;
  int value_;
  // None without a player: such a gem stays hidden.
  std::unique_ptr<AI> ai_;
  double bobTime_ = 0.0;
  double bobStart_ = 0.0;
  Point restPosition_{};
  bool revealed_ = false;
};

} // namespace Velkor
