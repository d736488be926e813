#pragma once

#include "gameplay/enemies/fsm.h"

namespace Velkor {
namespace FSM {

// A state of an object's own machine: it acts on that object, which outlives it.
template <typename Machine, typename Owner>
class OwnedState : public Machine::StateAdapter {
public:
  explicit OwnedState(Owner* owner) : owner_(owner) {}

protected:
  Owner* owner_;
};

} // namespace FSM
} // namespace Velkor
