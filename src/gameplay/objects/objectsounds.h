#pragma once

#include "sound/audiotype.h"

// The sound numbers room objects play.
namespace Velkor::ObjectSounds {

constexpr AudioType::Type OPEN_CHEST = 11; // chests and doors
constexpr AudioType::Type GOLD_LOOT = 12;
constexpr AudioType::Type ACTIVATE_CHECKPOINT = 16;
constexpr AudioType::Type HEART_LOOT = 30; // hearts and ammunition
constexpr AudioType::Type BREAKING = 20;    // self-destructing blocks
constexpr AudioType::Type THUNDER = 25;     // spike traps
constexpr AudioType::Type SPRINGBOARD = 31;
constexpr AudioType::Type WATER_SPLASH = 1003;

} // namespace Velkor::ObjectSounds
