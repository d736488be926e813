#pragma once

#include "core/inputtypes.h"
#include "gameplay/player/equippable.h"
#include "scripting/scriptedequipment.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class Profile;
struct GameContext;

namespace Equippable {

class EquipCycle;
struct EquipCycleImpl;

// Walks the slots of a cycle that hold an item and are in the cycle; slot 8 is the end.
class EquippedIterator {
public:
  EquippedIterator(const EquipCycle* cycle, int slot);
  EquippedIterator& operator++();
  bool operator==(const EquippedIterator& other) const { return slot_ == other.slot_; }
  bool operator!=(const EquippedIterator& other) const { return slot_ != other.slot_; }
  SecondaryItem* operator*() const;
  bool currentNotEquipped() const;
  int slot() const { return slot_; }

private:
  void skipUnequipped();

  const EquipCycle* cycle_;
  int slot_;
};

// Which of the player's items is in use. The player picks the items of the cycle in the
// inventory, steps through them with prev and next, uses the selected one with secondary
// and raises the shield with block. The selection lives in the save profile. It owns no
// item: the container does.
class EquipCycle : public ScriptedEquipCycle {
public:
  static constexpr int SLOTS = 8;

  EquipCycle(const std::vector<SecondaryItem*>& items, SecondaryItem* shield, Profile* profile, GameContext* context);
  ~EquipCycle() override;
  EquipCycle(const EquipCycle&) = delete;
  EquipCycle& operator=(const EquipCycle&) = delete;

  void advance(double dt);
  void render();
  void addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner);
  void detachFromGraph(TilePhysicsEngine* engine);
  void renderDebugOutlines(Surface* outline, SceneDrawTarget* target, const ViewPort& view, const Point& offset,
                           const Vector2& translation) const;

  // ScriptedEquipCycle
  void actionKeyPressed(InputAction action) override;
  void actionKeyReleased(InputAction action) override;
  bool active() const override;
  void climb() override;
  void normal() override;
  // The selected slot, -1 when nothing is in the cycle.
  int index() const override;

  // The inventory: adds or removes an unlocked slot.
  void toggleCycle(int slot);
  bool isAddedToCycle(int slot) const;
  std::string iconTrackFor(int slot) const;

  // The HUD.
  std::string iconTrack() const;
  std::string specialIconTrack() const;
  bool equippedHasAmmo() const;
  int equippedAmmoCount() const;

  EquippedIterator begin() const;
  EquippedIterator end() const;
  // The item of a slot, null for an empty slot or one outside 0 to 7.
  SecondaryItem* itemAt(int slot) const;
  // The one item advanced and drawn each frame: the shield or the item of a slot.
  SecondaryItem* activeItem() const;
  PlayerTypes::State state() const;

private:
  std::unique_ptr<EquipCycleImpl> impl_;
};

} // namespace Equippable
} // namespace Velkor
