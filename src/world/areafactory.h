#pragma once

namespace Velkor {

struct GameContext;

// Builds the rooms of the in-game stage. For now it only carries the services the
// rooms will be built with.
class AreaFactory {
public:
  explicit AreaFactory(GameContext* context) : context_(context) {}
  GameContext* context() const { return context_; }

private:
  GameContext* context_;
};

} // namespace Velkor
