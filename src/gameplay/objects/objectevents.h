#pragma once

#include "render/layout.h"

#include <cstdint>

// The events room objects publish.
namespace Velkor::Event {

// A switch flipped; every switch block of the room follows.
struct ActivatorStateChanged {
  bool state = false;
};

// A checkpoint lit up; the others of the room go dark.
struct CheckpointEnabled {
  int32_t id = 0;
};

// Self-destructing blocks blow up.
struct DestroyLockingBlocks {};

// The player touched an edge portal.
struct EdgePortalTransition {
  EdgePortalData data;
};

} // namespace Velkor::Event
