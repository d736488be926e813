#pragma once

namespace Velkor::Event {

// A bat was hurt (or began to die): the top-left corner of its body box. Bats within
// hearing of that corner start to chase the player.
struct BatSignal {
  float x = 0.0f;
  float y = 0.0f;
};

} // namespace Velkor::Event
