#pragma once

#include "audio/audiotype.h"

// The sound numbers room objects play.
namespace Velkor::ObjectSounds {

constexpr AudioType::Type OPEN_CHEST = 11; // chests and doors
constexpr AudioType::Type GOLD_LOOT = 12;
constexpr AudioType::Type ACTIVATE_CHECKPOINT = 16;
constexpr AudioType::Type HEART_LOOT = 30; // hearts and ammunition

} // namespace Velkor::ObjectSounds
