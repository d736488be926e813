/*
 * Gives Lua scripts access to the running save slot through the methods listed in Register. Apart
 * from loaded, a method first fetches the slot through profile(L), which throws when there is
 * none. It then pops its arguments from the top of the Lua stack, so the last argument comes off
 * first, and forwards them to Profile. Charm kinds and gold amounts pass a range check on the way.
 * The int a method returns is the number of results Lua takes from the stack, 0 where a script
 * gets nothing back.
 */
#include "scripting/profilelua.h"

#include "profile/profile.h"
#include "scripting/luaargs.h"
#include "scripting/requiredobject.h"

namespace Velkor::Scripting {

using namespace Arg;

const char ProfileLua::className[] = "profile";
// Pairs each script name with its method. RequiredObject indexes this table to name the called
// method in its error, so the names here are also the ones a script author reads there. The
// closing null pair marks the end and must stay last.
const BindingMethod<ProfileLua> ProfileLua::Register[] = {
    {"loaded", &ProfileLua::loaded},
    {"set", &ProfileLua::set},
    {"get", &ProfileLua::get},
    {"has", &ProfileLua::has},
    {"addHeart", &ProfileLua::addHeart},
    {"unlockSecondary", &ProfileLua::unlockSecondary},
    {"secondaryUnlocked", &ProfileLua::secondaryUnlocked},
    {"unlockSpecial", &ProfileLua::unlockSpecial},
    {"specialUnlocked", &ProfileLua::specialUnlocked},
    {"setLevelState", &ProfileLua::setLevelState},
    {"getLevelState", &ProfileLua::getLevelState},
    {"setCheckpoint", &ProfileLua::setCheckpoint},
    {"getCheckpoint", &ProfileLua::getCheckpoint},
    {"unlockCharm", &ProfileLua::unlockCharm},
    {"charmUnlocked", &ProfileLua::charmUnlocked},
    {"equippedCharm", &ProfileLua::equippedCharm},
    {"unlockPortal", &ProfileLua::unlockPortal},
    {"portalUnlocked", &ProfileLua::portalUnlocked},
    {"unlockedPortals", &ProfileLua::unlockedPortals},
    {"showMap", &ProfileLua::showMap},
    {"showMapRoom", &ProfileLua::showMapRoom},
    {"fillAmmo", &ProfileLua::fillAmmo},
    {"addGold", &ProfileLua::addGold},
    {"removeGold", &ProfileLua::removeGold},
    {"goldInAccount", &ProfileLua::goldInAccount},
    {"gold", &ProfileLua::gold},
    {"accountSize", &ProfileLua::accountSize},
    {"upgradeBankAccountBy", &ProfileLua::upgradeBankAccountBy},
    {"getArmor", &ProfileLua::getArmor},
    {"setArmor", &ProfileLua::setArmor},
    {"getSword", &ProfileLua::getSword},
    {"setSword", &ProfileLua::setSword},
    {"openDoor", &ProfileLua::openDoor},
    {"roomVisited", &ProfileLua::roomVisited},
    {"maxHitPoints", &ProfileLua::maxHitPoints},
    {nullptr, nullptr},
};

namespace {

// A charm kind as scripts number them; others are refused, not read as some kind.
CharmType PopCharmType(lua_State* L) {
  // Checked as an int before the cast, so a negative number cannot slip through as an enum value.
  // The text of the error spells out the range by hand and has to change together with
  // CHARM_KINDS.
  const int type = PopInt(L);
  if (type < 0 || type >= CHARM_KINDS)
    throw EngineException("Unknown charm type " + std::to_string(type) + " (valid 0 to 2)");
  return static_cast<CharmType>(type);
}

// An amount of gold: a negative one is refused, not turned into a huge one.
unsigned PopAmount(lua_State* L) {
  // Read as signed so that the sign is still visible: with a 32-bit unsigned, -5 cast straight
  // away would become 4294967291. Zero is accepted.
  const int amount = PopInt(L);
  if (amount < 0) throw EngineException("Negative gold amount " + std::to_string(amount));
  return static_cast<unsigned>(amount);
}

} // namespace

// Turns the nullable pointer into a reference, or throws an error that names the called method.
// Callers fetch the slot before they touch their arguments, so a missing profile is reported ahead
// of a bad argument.
Profile& ProfileLua::profile(lua_State* L) const { return RequiredObject<ProfileLua>(L, profile_, "a profile"); }

// Tests the pointer directly instead of calling profile(L), so a script can ask without causing
// the error.
int ProfileLua::loaded(lua_State* L) { return PushBoolean(L, profile_ != nullptr); }

// Stores a boolean or a number under a key; an optional third argument says whether to save and
// counts as true when left out. The value's type selects the setter, and a value of another type,
// such as nil or a table, throws.
int ProfileLua::set(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 2);
  bool save = true;
  // The object itself sits at position 1, so profile:set("k", 5, false) has four entries: object,
  // key, value, save flag. Popping the flag puts the value on top, where the type checks below
  // expect it.
  if (lua_gettop(L) == 4) {
    save = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
  }
  // The exact type is tested, so nil does not count as false here.
  if (lua_type(L, -1) == LUA_TBOOLEAN) {
    const bool value = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    // The value is already off the stack, so PopText finds the key on top.
    slot.setBoolean(PopText(L), value, save);
  } else if (lua_isnumber(L, -1)) {
    // lua_isnumber also accepts a string that reads as a number, so "12" is stored as the number
    // 12.
    const double value = lua_tonumber(L, -1);
    lua_pop(L, 1);
    slot.setNumber(PopText(L), value, save);
  } else {
    throw EngineException("Unsupported type when calling profile:set");
  }
  return 0;
}

// Looks for a boolean first, so a key held as both kinds yields the boolean. An unknown key gives
// nil, which a script can tell apart from a stored 0.
int ProfileLua::get(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  const std::string key = PopText(L);
  if (slot.hasBoolean(key)) return PushBoolean(L, slot.getBoolean(key));
  if (slot.hasNumber(key)) return PushNumber(L, slot.getNumber(key));
  lua_pushnil(L);
  return 1;
}

// True if the key is held as either kind, even when the stored value is false or 0.
int ProfileLua::has(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  const std::string key = PopText(L);
  return PushBoolean(L, slot.hasBoolean(key) || slot.hasNumber(key));
}

int ProfileLua::addHeart(lua_State* L) {
  profile(L).addHeart();
  return 0;
}

int ProfileLua::unlockSecondary(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.unlockSecondary(PopInt(L));
  return 0;
}

int ProfileLua::secondaryUnlocked(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  return PushBoolean(L, slot.secondaryUnlocked(PopInt(L)));
}

int ProfileLua::unlockSpecial(lua_State* L) {
  profile(L).unlockSpecial();
  return 0;
}

int ProfileLua::specialUnlocked(lua_State* L) { return PushBoolean(L, profile(L).specialUnlocked()); }

int ProfileLua::setLevelState(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 2);
  // Popped in a statement of its own because C++ does not fix the order in which call arguments
  // are evaluated; two pops inside one call could swap state and name.
  const int state = PopInt(L);
  slot.setLevelState(PopText(L), state, events_);
  return 0;
}

int ProfileLua::getLevelState(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  return PushNumber(L, slot.getLevelState(PopText(L)));
}

int ProfileLua::setCheckpoint(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 3);
  // The script passes area, x, y, so y is on top and comes off first.
  const float gy = PopFloat(L);
  const float gx = PopFloat(L);
  slot.checkpointAreaGrid(PopText(L), gx, gy);
  return 0;
}

// Returns three values in the order x, y, area, whereas setCheckpoint takes the area first. The
// position is the slot's spawn position in grid units.
int ProfileLua::getCheckpoint(lua_State* L) {
  Profile& slot = profile(L);
  const Vector2 at = slot.spawnPositionGrid();
  lua_pushnumber(L, at.x);
  lua_pushnumber(L, at.y);
  lua_pushstring(L, slot.checkpointArea().c_str());
  return 3;
}

int ProfileLua::unlockCharm(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 2);
  // The index is the second argument and must come off before PopCharmType reads the kind beneath
  // it.
  const int index = PopInt(L);
  slot.unlockCharm(PopCharmType(L), index);
  return 0;
}

int ProfileLua::charmUnlocked(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 2);
  const int index = PopInt(L);
  return PushBoolean(L, slot.charmUnlocked(PopCharmType(L), index));
}

int ProfileLua::equippedCharm(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  return PushNumber(L, slot.equippedCharm(PopCharmType(L)));
}

int ProfileLua::unlockPortal(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.unlockPortal(PopText(L));
  return 0;
}

int ProfileLua::portalUnlocked(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  return PushBoolean(L, slot.portalUnlocked(PopText(L)));
}

int ProfileLua::unlockedPortals(lua_State* L) {
  return PushNumber(L, static_cast<double>(profile(L).unlockedPortals()));
}

int ProfileLua::showMap(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  int world = 0;
  // The world is optional and stays 0 when left out. With showMap("a", 2) the stack holds object,
  // "a" and 2, so the 2 is popped and "a" is on top for PopText.
  if (lua_gettop(L) >= 3 && lua_type(L, -1) == LUA_TNUMBER) world = PopInt(L);
  slot.showMapRooms(PopText(L), world, false);
  return 0;
}

int ProfileLua::showMapRoom(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.showMapRoom(PopText(L));
  return 0;
}

int ProfileLua::fillAmmo(lua_State* L) {
  profile(L).fillAmmo();
  return 0;
}

int ProfileLua::addGold(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.increaseGold(PopAmount(L));
  return 0;
}

int ProfileLua::removeGold(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.reduceGold(PopAmount(L));
  return 0;
}

int ProfileLua::goldInAccount(lua_State* L) { return PushNumber(L, profile(L).goldInAccount()); }

int ProfileLua::gold(lua_State* L) { return PushNumber(L, profile(L).gold()); }

int ProfileLua::accountSize(lua_State* L) { return PushNumber(L, profile(L).accountSize()); }

// Takes its amount through PopAmount, so a negative upgrade throws and cannot shrink the account.
int ProfileLua::upgradeBankAccountBy(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.upgradeBankAccountBy(PopAmount(L));
  return 0;
}

int ProfileLua::getArmor(lua_State* L) { return PushNumber(L, profile(L).armor()); }

int ProfileLua::setArmor(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.armor(PopInt(L), events_);
  return 0;
}

int ProfileLua::getSword(lua_State* L) { return PushNumber(L, profile(L).sword()); }

int ProfileLua::setSword(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  slot.sword(PopInt(L), events_);
  return 0;
}

// Takes four texts and pops them in reverse, so the slot receives them in the order the script
// wrote them. The first one is popped inside the call, which is fine as it is the single pop left
// there.
int ProfileLua::openDoor(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 4);
  const std::string otherDoor = PopText(L);
  const std::string otherLevel = PopText(L);
  const std::string door = PopText(L);
  slot.openDoor(PopText(L), door, otherLevel, otherDoor);
  return 0;
}

int ProfileLua::roomVisited(lua_State* L) {
  Profile& slot = profile(L);
  PadArguments(L, 1);
  return PushBoolean(L, slot.roomVisited(PopText(L)));
}

int ProfileLua::maxHitPoints(lua_State* L) { return PushNumber(L, profile(L).getMaxHitpoints()); }

} // namespace Velkor::Scripting
