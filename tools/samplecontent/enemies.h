#pragma once

#include "content/packwriter.h"
#include "samplecontent/atlasbuilder.h"

#include <string>

namespace Velkor::Sample {

// A scripted sentry (object type 39) that paces to and fro, a training dummy (type 6,
// behaviour 6) and a ghost skull (type 6, behaviour 4).
inline const std::string SENTRY = "RESOURCES\\ENEMIES\\SENTRY";
inline const std::string TRAINING_DUMMY = "RESOURCES\\ENEMIES\\TRAINING-DUMMY";
inline const std::string GHOST_SKULL = "RESOURCES\\ENEMIES\\GHOST-SKULL";
// The sentry's entity script, kept in the repository under content/scripts.
inline const std::string SENTRY_SCRIPT = "scripts/enemies/sentry.lua";
// The room the three stand in.
inline const std::string TRAINING_LEVEL = "duskspire/training.level";
// The grid columns it spans, wall to wall.
inline constexpr int TRAINING_LEFT = -12, TRAINING_RIGHT = 12;
// The script of the invisible band in it that sends a ghost skull through the room again
// whenever the last one has flown out of it.
inline const std::string SKULL_GATE_SCRIPT = "scripts/entities/skullgate.lua";

void AddEnemyPictures(AtlasBuilder& atlas, Content::ResourcePack& pack);

// One screen: a floor with a wall at each end, the sentry pacing on the left, the dummy
// right of the middle, between where a game started in the room stands the player and the
// doorway, and the skull on the right, with the skull gate.
void WriteEnemyRoom(const std::string& root);

} // namespace Velkor::Sample
