#pragma once

#include "core/eventaggregator.h"
#include "gameplay/objects/interactiveobject.h"
#include "gameplay/objects/objectevents.h"
#include "physics/phys.h"

#include <memory>
#include <string>

namespace Velkor {

class Profile;
class Surface;
struct GameContext;

// Where the player comes back after death and where a loaded game begins. The player's
// touch makes it the current one: it saves the room and a spawn position, lights up and
// announces itself, and every other checkpoint of the room goes dark.
class Checkpoint : public InteractiveObject, public Collider, private SubscribeTo<Event::CheckpointEnabled> {
public:
  // The profile flag: the player has used a checkpoint.
  static const std::string HAS_USED_CP_BEFORE;

  Checkpoint(Surface* surface, int id, GameContext* context, Profile* profile, PhysicalProperties* playerBody,
             const std::string& levelFile);
  ~Checkpoint() override;

  void update(double) override {}
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;
  void handle(const Event::CheckpointEnabled& event) override;

  // One cell right of the left edge, two and a half below the top, in grid cells.
  Vector2 spawnPositionGrid() const;

private:
  struct Record;
  void light();

  std::unique_ptr<Record> record_;
};

} // namespace Velkor
