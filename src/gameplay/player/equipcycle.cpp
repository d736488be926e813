/*
 * Decides which of the player's items answers the keys and is stepped and drawn each frame. Two
 * things are tracked apart: the selected slot, which a search saves to the profile, and the active
 * item, which is the shield or the item of a slot. Keys change them; the frame calls, debug
 * outlines and climb or normal changes then go to the active item alone. One shared test decides
 * whether a slot may be used, and a search that finds no such slot hands over to the shield.
 * Iterators walk the slots for outside callers.
 */
#include "gameplay/player/equipcycle.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "profile/profile.h"

#include <array>

namespace Velkor::Equippable {

struct EquipCycleImpl {
  int index = 0;
  // Slots without an item stay null, so reads go through item() or follow an eligible() check.
  std::array<SecondaryItem*, EquipCycle::SLOTS> items{};
  // Must not be null: it is the fallback for active, which the frame calls dereference unchecked.
  SecondaryItem* shield;
  GameContext* context;
  SecondaryItem* active;
  Profile* profile;
  // Kept here as well as sent to the active item, so an item that becomes active later still gets
  // the right state through advance.
  PlayerTypes::State state = PlayerTypes::NORMAL;

  // Wraps at the end: from slot 7 it gives 8 % 8 = 0.
  static int next(int slot) { return (slot + 1) % EquipCycle::SLOTS; }
  static int prev(int slot) { return slot <= 0 ? EquipCycle::SLOTS - 1 : slot - 1; }

  SecondaryItem* item(int slot) const { return slot >= 0 && slot < EquipCycle::SLOTS ? items[slot] : nullptr; }

  // Holds an item, is unlocked and is in the cycle: only such a slot is ever used.
  bool eligible(int slot) const {
    // The null test comes first and also rejects slots outside 0 to 7, so the profile is asked
    // only about real ones.
    return item(slot) != nullptr && profile->secondaryUnlocked(slot) && profile->inEquipCycle(slot);
  }

  bool shieldUnlocked() const { return profile->specialUnlocked(); }

  // From the selected slot to the next eligible one in the step's direction; once round
  // all eight slots without finding one, the selection stays.
  void search(int (*step)(int)) {
    const int start = index;
    int slot = start;
    while (true) {
      slot = step(slot);
      index = slot;
      // Back at the start, so no other slot is eligible and index has its old value again. With
      // the start slot usable and the shield down, its item replaces the shield if that was
      // active; otherwise the shield becomes active.
      if (slot == start) {
        if (eligible(start) && !shield->active()) {
          if (active == shield) {
            active = items[start];
            profile->saveEquipped(start);
          }
        } else {
          active = shield;
        }
        return;
      }
      // With slots 0 and 3 eligible and 0 selected, next passes 1 and 2 and stops at 3, while prev
      // tries 7, 6, 5 and 4 first.
      if (eligible(slot)) {
        // The slot being left may be empty or no longer eligible; if it holds an item, that item
        // is told to let go before the new one takes over.
        if (SecondaryItem* left = item(start)) left->unequip();
        profile->saveEquipped(slot);
        // While the shield is raised the selection moves but the shield stays in use.
        if (!shield->active()) active = items[slot];
        return;
      }
    }
  }

  void playToggle() const {
    if (context->audio != nullptr) context->audio->playSoundFx(Sounds::ITEM_TOGGLE, 1.0f, true);
  }
};

EquipCycle::EquipCycle(const std::vector<SecondaryItem*>& items, SecondaryItem* shield, Profile* profile,
                       GameContext* context)
    : impl_(std::make_unique<EquipCycleImpl>()) {
  EquipCycleImpl& c = *impl_;
  c.index = profile->getEquippedIndex();
  // A save edited or damaged outside the game may hold any number here.
  if (c.index < 0 || c.index >= SLOTS) {
    Log::Write(Log::warn, "The profile's selected item " + std::to_string(c.index) +
                              " is outside 0 to 7: slot 0 is selected instead");
    c.index = 0;
  }
  // A shorter list leaves the remaining slots null; entries beyond the eighth are ignored.
  for (size_t slot = 0; slot < items.size() && slot < c.items.size(); ++slot) c.items[slot] = items[slot];
  c.shield = shield;
  c.context = context;
  c.profile = profile;
  // A saved slot that is empty, locked or out of the cycle stays selected, but the shield starts
  // as the active item.
  c.active = c.eligible(c.index) ? c.items[c.index] : shield;
}

EquipCycle::~EquipCycle() = default;

void EquipCycle::advance(double dt) { impl_->active->advance(dt, impl_->state); }

void EquipCycle::render() {
  // The shield is also the fallback while still locked; it is then stepped but not drawn.
  if (impl_->active == impl_->shield && !impl_->shieldUnlocked()) return;
  impl_->active->render();
}

void EquipCycle::addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) {
  // Every item joins, not just the active one, so one selected later already knows the room.
  for (SecondaryItem* item : impl_->items)
    if (item != nullptr) item->addToGraph(engine, spawner);
  impl_->shield->addToGraph(engine, spawner);
}

void EquipCycle::detachFromGraph(TilePhysicsEngine* engine) {
  for (SecondaryItem* item : impl_->items)
    if (item != nullptr) item->detachFromGraph(engine);
  impl_->shield->detachFromGraph(engine);
}

void EquipCycle::renderDebugOutlines(Surface* outline, SceneDrawTarget* target, const ViewPort& view,
                                     const Point& offset, const Vector2& translation) const {
  impl_->active->renderDebugOutlines(outline, target, view, offset, translation);
}

void EquipCycle::actionKeyPressed(InputAction action) {
  EquipCycleImpl& c = *impl_;
  switch (action) {
  case InputAction::Block:
    // Block switches to the shield even while it is locked; only the key press itself is held
    // back.
    c.active = c.shield;
    if (c.shieldUnlocked()) c.shield->keyDown();
    break;
  case InputAction::Secondary:
    // Without this check an empty slot would put a null into active.
    if (!c.eligible(c.index)) break;
    c.active = c.items[c.index];
    c.active->keyDown();
    break;
  case InputAction::Prev:
    c.search(&EquipCycleImpl::prev);
    c.playToggle();
    break;
  case InputAction::Next:
    c.search(&EquipCycleImpl::next);
    c.playToggle();
    break;
  default: break;
  }
}

void EquipCycle::actionKeyReleased(InputAction action) {
  EquipCycleImpl& c = *impl_;
  if (action == InputAction::Block) {
    c.active = c.shield;
    if (c.shieldUnlocked()) c.shield->keyUp();
  } else if (action == InputAction::Secondary && c.eligible(c.index)) {
    c.active = c.items[c.index];
    c.active->keyUp();
  }
}

void EquipCycle::toggleCycle(int slot) {
  EquipCycleImpl& c = *impl_;
  if (c.item(slot) == nullptr || !c.profile->secondaryUnlocked(slot)) return;
  // The profile has to change first, as the tests below read the new membership.
  c.profile->toggleEquipCycleFor(slot);
  if (c.active == c.shield && c.profile->inEquipCycle(slot)) c.active = c.items[slot];
  // The selection moves only if the selected slot itself has dropped out; changes to other slots
  // leave it alone.
  if (c.eligible(c.index)) return;
  c.search(&EquipCycleImpl::next);
}

bool EquipCycle::isAddedToCycle(int slot) const {
  return slot >= 0 && slot < SLOTS && impl_->profile->inEquipCycle(slot);
}

std::string EquipCycle::iconTrackFor(int slot) const {
  const SecondaryItem* item = impl_->item(slot);
  return item != nullptr ? item->iconTrack() : std::string();
}

std::string EquipCycle::iconTrack() const {
  return impl_->eligible(impl_->index) ? impl_->items[impl_->index]->iconTrack() : std::string();
}

std::string EquipCycle::specialIconTrack() const {
  return impl_->shieldUnlocked() ? impl_->shield->iconTrack() : std::string();
}

bool EquipCycle::equippedHasAmmo() const {
  const SecondaryItem* item = impl_->item(impl_->index);
  // A count of 0 still passes, so an empty weapon shows its zero; only items reporting a negative
  // count, such as the default -1, fail.
  return item != nullptr && impl_->profile->secondaryUnlocked(impl_->index) && item->ammoCount() >= 0;
}

int EquipCycle::equippedAmmoCount() const {
  const SecondaryItem* item = impl_->item(impl_->index);
  return item != nullptr ? item->ammoCount() : -1;
}

bool EquipCycle::active() const { return impl_->active->active(); }

// The stored index stays a valid slot even with nothing equipped, so the profile decides whether
// to report it or -1.
int EquipCycle::index() const { return impl_->profile->hasEquippedSecondaryItem() ? impl_->index : -1; }

void EquipCycle::climb() {
  impl_->state = PlayerTypes::CLIMBING;
  impl_->active->stateChange(PlayerTypes::CLIMBING);
}

void EquipCycle::normal() {
  impl_->state = PlayerTypes::NORMAL;
  impl_->active->stateChange(PlayerTypes::NORMAL);
}

EquippedIterator EquipCycle::begin() const { return EquippedIterator(this, 0); }

// The end is slot 8, one past the last, where skipping stops and itemAt gives null.
EquippedIterator EquipCycle::end() const { return EquippedIterator(this, SLOTS); }

SecondaryItem* EquipCycle::itemAt(int slot) const { return impl_->item(slot); }

SecondaryItem* EquipCycle::activeItem() const { return impl_->active; }

PlayerTypes::State EquipCycle::state() const { return impl_->state; }

// The iterator.

EquippedIterator::EquippedIterator(const EquipCycle* cycle, int slot) : cycle_(cycle), slot_(slot) {
  skipUnequipped();
}

EquippedIterator& EquippedIterator::operator++() {
  if (slot_ < EquipCycle::SLOTS) ++slot_;
  skipUnequipped();
  return *this;
}

SecondaryItem* EquippedIterator::operator*() const { return cycle_->itemAt(slot_); }

bool EquippedIterator::currentNotEquipped() const {
  // The lock is not tested here, unlike in eligible().
  return cycle_->itemAt(slot_) == nullptr || !cycle_->isAddedToCycle(slot_);
}

void EquippedIterator::skipUnequipped() {
  if (slot_ < 0) slot_ = 0;
  while (slot_ < EquipCycle::SLOTS && currentNotEquipped()) ++slot_;
  // A start beyond 8 is pulled back, so it still compares equal to end().
  if (slot_ > EquipCycle::SLOTS) slot_ = EquipCycle::SLOTS;
}

} // namespace Velkor::Equippable
