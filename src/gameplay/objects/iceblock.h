#pragma once

#include "gameplay/objects/nativeentity.h"

#include <string>
#include <vector>

namespace Velkor {

// A crystal or ice block (behaviour 67) in the way until a body of script type 13 touches
// it: it bursts into twelve pieces, shakes the screen, dies with a loot drop and stays
// broken in the save. The sword only rings on it. The block's sheet picks its pieces.
class IceBlock : public NativeEntity {
public:
  static constexpr int32_t TYPE_SHATTERS = 13;
  static constexpr int PIECES = 12;
  static constexpr float PIECE_DEPTH = 0.2f;
  static constexpr const char* ID_PREFIX = "__crystal_";
  static const std::string DEFAULT_PIECES;

  IceBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile);

  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

  std::string getId() const;
  // The piece sheet of a block sheet.
  static std::string parts(const std::string& blockResource);

  const std::string& persistentId() const { return persistentId_; }
  bool intact() const { return intact_; }
  bool broken() const { return broken_; }

protected:
  void updateEntity(double dt) override;

private:
  std::string persistentId_;
  std::vector<Point> pieceVelocities_;
  std::vector<Point> pieceOffsets_;
  bool intact_ = true;
  bool broken_ = false;
};

} // namespace Velkor
