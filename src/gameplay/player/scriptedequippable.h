#pragma once

#include "gameplay/player/equippable.h"

#include <memory>
#include <string>

namespace Velkor {

class Player;
struct GameContext;

namespace Equippable {

struct ScriptedEquippableImpl;

// An item written in Lua (the skeleton wand, the magnet, the flintlock): the engine keeps
// its sprite and script environment, forwards every item operation to a global function of
// the script and draws the sprite over the carrier. Built for the save-slot preview it runs
// its script without player and profile.
class ScriptedEquippable : public SecondaryItem {
public:
  ScriptedEquippable(Player* player, GameContext* context, const std::string& resource, const std::string& script);
  ScriptedEquippable(ItemOwner* owner, GameContext* context, const std::string& resource, const std::string& script);
  ~ScriptedEquippable() override;
  ScriptedEquippable(const ScriptedEquippable&) = delete;
  ScriptedEquippable& operator=(const ScriptedEquippable&) = delete;

  // SecondaryItem
  std::string iconTrack() const override;
  void advance(double dt, const PlayerTypes::State& state) override;
  void render() override;
  void addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) override;
  void detachFromGraph(TilePhysicsEngine* engine) override;
  void renderDebugOutlines(Surface*, SceneDrawTarget*, const ViewPort&, const Point&,
                           const Vector2&) const override {}
  bool active() const override;
  void keyUp() override;
  void keyDown() override;
  void stateChange(PlayerTypes::State state) override;
  void unequip() override;
  int ammoCount() const override;

  Surface* sprite() const;
  const std::string& script() const;

private:
  ScriptedEquippable(ItemOwner* owner, Player* player, GameContext* context, const std::string& resource,
                     const std::string& script);

  std::unique_ptr<ScriptedEquippableImpl> impl_;
};

} // namespace Equippable
} // namespace Velkor
