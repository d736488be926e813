#pragma once

#include "gameplay/objects/magnetblock.h"

namespace Velkor {

namespace Scripting {
class UIHost;
}

// A magnet block used as an orb in a boss fight (behaviour 72). It reports its cell to the
// scripts every frame; touched by a body of script type 32 it stops answering the pull,
// crackles and half a second later bursts, tells the scripts it is gone, takes 50 off the
// boss meter "boss.conduit" and goes.
class ConduitMagnetBlock : public MagnetBlock {
public:
  static constexpr const char* EVT_POSITION = "cond_orb_pos";
  static constexpr const char* EVT_DISCHARGED = "cond_orb_dis";
  static constexpr const char* BOSS_METER = "boss.conduit";
  static constexpr int METER_LOSS = 50;
  static constexpr int32_t TYPE_ELECTRIFIES = 32;
  static constexpr double FUSE = 0.5;
  static const std::string EXPLOSION;
  static const std::string MAGNET_PARTS;

  ConduitMagnetBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     Scripting::UIHost* pump, const std::string& levelFile);

  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;
  void spawnMagnetPart(float gx, float gy, float vx, float vy, const std::string& track);

  bool electrified() const { return electrified_; }

protected:
  void updateEntity(double dt) override;

private:
  void burst();
  void lowerMeter();

  Scripting::UIHost* pump_;
  // Read once: a value of another kind warns once, not every frame.
  std::string color_;
  Storyboard destroyStory_;
  bool electrified_ = false;
};

} // namespace Velkor
