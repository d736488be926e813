#pragma once

#include "core/inputtypes.h"
#include "scriptvalues/scriptevents.h"

#include <cstdint>

namespace Velkor::Event {

// The player took a hit or was killed; the main hit points left afterwards.
struct PlayerHurt {
  int32_t hitPoints = 0;
};

// A script pressed a key the stage handles as if it were real (the pause key).
struct VirtualKeyEvent {
  InputAction action = InputAction::NotBound;
};

} // namespace Velkor::Event
