/*
 * Declares the Lua binding for the save slot. Register ties script names to the member functions,
 * which share the Lua method shape of taking the state and returning a result count, and which
 * work on the two pointers given to the constructor.
 */
#pragma once

#include "scripting/binder.h"

namespace Velkor {
class Profile;
class EventAggregator;
}

namespace Velkor::Scripting {

// The global `profile`: the running save slot. Every method but `loaded` needs the
// profile; a script made without one gets an error naming the method.
class ProfileLua {
public:
  static const char className[];
  static const BindingMethod<ProfileLua> Register[];

  // Stores both pointers without taking ownership, so the profile and the event hub must outlive
  // the binding.
  ProfileLua(Profile* profile, EventAggregator* events) : profile_(profile), events_(events) {}

  int loaded(lua_State* L);
  int set(lua_State* L);
  int get(lua_State* L);
  int has(lua_State* L);
  int addHeart(lua_State* L);
  int unlockSecondary(lua_State* L);
  int secondaryUnlocked(lua_State* L);
  int unlockSpecial(lua_State* L);
  int specialUnlocked(lua_State* L);
  int setLevelState(lua_State* L);
  int getLevelState(lua_State* L);
  int setCheckpoint(lua_State* L);
  int getCheckpoint(lua_State* L);
  int unlockCharm(lua_State* L);
  int charmUnlocked(lua_State* L);
  int equippedCharm(lua_State* L);
  int unlockPortal(lua_State* L);
  int portalUnlocked(lua_State* L);
  int unlockedPortals(lua_State* L);
  int showMap(lua_State* L);
  int showMapRoom(lua_State* L);
  int fillAmmo(lua_State* L);
  int addGold(lua_State* L);
  int removeGold(lua_State* L);
  int goldInAccount(lua_State* L);
  int gold(lua_State* L);
  int accountSize(lua_State* L);
  int upgradeBankAccountBy(lua_State* L);
  int getArmor(lua_State* L);
  int setArmor(lua_State* L);
  int getSword(lua_State* L);
  int setSword(lua_State* L);
  int openDoor(lua_State* L);
  int roomVisited(lua_State* L);
  int maxHitPoints(lua_State* L);

private:
  // Gives the slot as a reference, or throws if there is none; methods go through this instead of
  // using profile_ unchecked.
  Profile& profile(lua_State* L) const;

  // May be null, in which case loaded returns false.
  Profile* profile_;
  // Passed on to the slot by setLevelState, setArmor and setSword.
  EventAggregator* events_;
};

} // namespace Velkor::Scripting
