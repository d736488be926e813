/*
 * Turns the event calls of Lua scripts into events published on the engine's aggregator. A
 * script's raise or notify call first has its name and optional table taken off the Lua stack. A
 * raised name is then looked up in a fixed handler table, whose handler checks the data and
 * publishes a typed event. A notified name skips that table and goes out as a generic script
 * message. Handlers finish their checks before publishing, so bad data ends in an exception and no
 * event.
 */
#include "scripting/scripteventaggregator.h"

#include "core/eventaggregator.h"
#include "core/exceptions.h"
#include "scripting/luastack.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"

#include <functional>
#include <stdexcept>
#include <unordered_map>

namespace Velkor::Scripting {

namespace {

using Builder = std::function<void(EventAggregator*, LuaMember*)>;

// Makes the handler for an event without fields. A table the script passes along is ignored, not
// refused, and E must be constructible from empty braces.
template <typename E>
Builder Plain() {
  return [](EventAggregator* events, LuaMember*) { events->publish(E{}); };
}

// Covers null as well as wrong types, so callers can use the returned reference without a check.
// It points into the caller's tree.
const LuaMember& RequireTable(const std::string& event, const LuaMember* data) {
  if (data == nullptr || !data->is(LuaTypeInfo::TABLE))
    throw EngineException("Expected table as input value when raising event " + event);
  return *data;
}

// Turns the lookup's std::out_of_range into an EngineException, leaving std::out_of_range from
// DispatchEvent to mean an unknown event name.
const LuaMember* Entry(const LuaMember& table, const std::string& key) {
  try {
    return table.at(key);
  } catch (const std::out_of_range& e) {
    throw EngineException(std::string("Missing key entry: ") + e.what());
  }
}

// A number entry with a default, for the events whose table is optional.
double OptionalNumber(const std::string& event, const LuaMember* data, const std::string& key, double fallback) {
  // No data at all gives the fallback, but data that is not a table still throws.
  if (data == nullptr) return fallback;
  const LuaTable& table = RequireTable(event, data).table();
  const auto it = table.find(key);
  // A misspelt key ends here too: Scroll with {amout = 0.5} publishes the default 0.1 without an
  // error.
  if (it == table.end()) return fallback;
  if (!it->second->is(LuaTypeInfo::NUMBER))
    throw EngineException("Event " + event + " expected " + key + " to be a number");
  return it->second->number();
}

void ShowInventoryItemEvent(EventAggregator* events, LuaMember* data) {
  const LuaMember& table = RequireTable("ShowInventoryItem", data);
  const LuaMember* x = Entry(table, "x");
  const LuaMember* y = Entry(table, "y");
  // Both entries are fetched before either type is checked, so a missing y is reported ahead of an
  // x of the wrong type.
  if (!x->is(LuaTypeInfo::NUMBER)) throw EngineException("Event ShowInventoryItem expected x to be a number");
  if (!y->is(LuaTypeInfo::NUMBER)) throw EngineException("Event ShowInventoryItem expected y to be a number");
  events->publish(Event::ShowInventoryItem{ToInt(x->number()), ToInt(y->number())});
}

void DoorPortalTransitionEvent(EventAggregator* events, LuaMember* data) {
  const LuaMember& table = RequireTable("DoorPortalTransition", data);
  const LuaMember* targetId = Entry(table, "targetId");
  const LuaMember* sourceId = Entry(table, "sourceId");
  const LuaMember* source = Entry(table, "source");
  const LuaMember* destination = Entry(table, "destination");
  if (!targetId->is(LuaTypeInfo::STRING) || !sourceId->is(LuaTypeInfo::STRING) ||
      !destination->is(LuaTypeInfo::STRING))
    throw EngineException("Expected 'targetId', 'sourceId' and 'destination' to be of type 'string' when raising "
                          "event DoorPortalTransition");
  // Checked after the other three, so source is named only when those are strings already.
  if (!source->is(LuaTypeInfo::STRING))
    throw EngineException("Expected 'source' to be of type 'string' when raising event DoorPortalTransition");
  // The portal data takes the source id before the target id, the reverse of the order they are
  // read in above. All are strings, so a swap would still compile.
  events->publish(Event::DoorPortalTransition{
      GenericPortalData{sourceId->text(), targetId->text(), source->text(), destination->text()}});
}

void ReduceEnemyHudEvent(EventAggregator* events, LuaMember* data) {
  const LuaMember& table = RequireTable("ReduceEnemyHud", data);
  const LuaMember* hitpoints = Entry(table, "hitpoints");
  if (!hitpoints->is(LuaTypeInfo::NUMBER))
    throw EngineException("Expected 'hitpoints' to be of type 'number' when raising event ReduceEnemyHud");
  events->publish(Event::ReduceEnemyHud{ToInt(hitpoints->number())});
}

void ScrollEvent(EventAggregator* events, LuaMember* data) {
  events->publish(Event::Scroll{static_cast<float>(OptionalNumber("Scroll", data, "amount", 0.1))});
}

void LowerContrastStepEvent(EventAggregator* events, LuaMember* data) {
  events->publish(Event::LowerContrastStep{static_cast<float>(OptionalNumber("LowerContrastStep", data, "step", 0.1))});
}

void AdjustTimeScaleEvent(EventAggregator* events, LuaMember* data) {
  // The value passes through float before it is widened again, so a scale of 0.1 is published as
  // about 0.1000000015.
  const float scale = static_cast<float>(OptionalNumber("AdjustTimeScale", data, "scale", 1.0));
  events->publish(Event::AdjustTimeScale{static_cast<double>(scale)});
}

// Raising works only for the names listed here, matched exactly, case included. Transition0 and
// Transition1 carry their number in the name, so scripts pass no table for it. The 32 is the least
// bucket count, enough for the 25 entries at the default load of one per bucket without rehashing.
const std::unordered_map<std::string, Builder> scriptEventAggregator_handlers(
    {
        {"TrapTriggered", Plain<Event::TrapTriggered>()},
        {"ReduceEnemyHud", ReduceEnemyHudEvent},
        {"EnemyMassDestruction", Plain<Event::EnemyMassDestruction>()},
        {"FirstBossEncounterPhaseIn", Plain<Event::FirstBossEncounterPhaseIn>()},
        {"FirstBossEncounterDisappear", Plain<Event::FirstBossEncounterDisappear>()},
        {"FirstBossEncounterHide", Plain<Event::FirstBossEncounterHide>()},
        {"FirstBossSwitchForm", Plain<Event::FirstBossSwitchForm>()},
        {"Transition0", [](EventAggregator* events, LuaMember*) { events->publish(Event::Transition{0}); }},
        {"Transition1", [](EventAggregator* events, LuaMember*) { events->publish(Event::Transition{1}); }},
        {"BuildRoomDivider", Plain<Event::BuildRoomDivider>()},
        {"TearDownRoomDivider", Plain<Event::TearDownRoomDivider>()},
        {"Scroll", ScrollEvent},
        {"LowerContrastStep", LowerContrastStepEvent},
        {"AdjustTimeScale", AdjustTimeScaleEvent},
        {"PlayerTriggered", Plain<Event::PlayerTriggered>()},
        {"DoorPortalTransition", DoorPortalTransitionEvent},
        {"PlayerPressedUp", Plain<Event::PlayerPressedUp>()},
        {"DoorStartTransition", Plain<Event::DoorStartTransition>()},
        {"ShowInventoryItem", ShowInventoryItemEvent},
        {"PlayerDied", Plain<Event::PlayerDied>()},
        {"ToggleReversePlatform", Plain<Event::ToggleReversePlatform>()},
        {"StartBossFight", Plain<Event::StartBossFight>()},
        {"EndBossFight", Plain<Event::EndBossFight>()},
        {"DisableCamSnaps", Plain<Event::DisableCamSnaps>()},
        {"RestartGame", Plain<Event::RestartGame>()},
    },
    32);

// Reads (name [, table]) after the binding table; the data tree is owned by the caller.
std::pair<std::string, std::unique_ptr<LuaMember>> ReadNameAndData(lua_State* L, const char* method) {
  std::unique_ptr<LuaMember> data;
  // For event:raise("Scroll", {amount = 0.5}) the stack holds the binding table, the name and the
  // data, in that order. The data has to come off first so that the name is on top for the read
  // below. Requiring three values keeps a lone binding table from being taken as data.
  if (lua_gettop(L) >= 3 && lua_type(L, -1) == LUA_TTABLE) data.reset(PopTable(L, lua_gettop(L)));
  // With the binding table alone on the stack, the read below would take that table for the name.
  if (lua_gettop(L) < 2) throw EngineException(std::string("event:") + method + " expects a name");
  std::string name = ToText(L, -1);
  lua_pop(L, 1);
  return {std::move(name), std::move(data)};
}

} // namespace

void DispatchEvent(const std::string& name, EventAggregator* events, LuaMember* data) {
  const auto it = scriptEventAggregator_handlers.find(name);
  if (it == scriptEventAggregator_handlers.end()) throw std::out_of_range("Unknown event name '" + name + "'");
  it->second(events, data);
}

// The name is not looked up, so scripts can make up their own. Even a registered name such as
// "PlayerDied" goes out as a ScriptEvent here, not as the engine event.
void DispatchSoftEvent(const std::string& name, LuaMember* data, EventAggregator* events) {
  events->publish(Event::ScriptEvent{name, data});
}

const char EventLua::className[] = "event";
const BindingMethod<EventLua> EventLua::Register[] = {
    {"raise", &EventLua::raise},
    {"notify", &EventLua::notify},
    {nullptr, nullptr},
};

int EventLua::raise(lua_State* L) {
  auto [name, data] = ReadNameAndData(L, "raise");
  // The local data owns the tree while the handler reads it and frees it afterwards, also when the
  // dispatch throws.
  DispatchEvent(name, events_, data.get());
  return 0;
}

int EventLua::notify(lua_State* L) {
  auto [name, data] = ReadNameAndData(L, "notify");
  DispatchSoftEvent(name, data.get(), events_);
  return 0;
}

} // namespace Velkor::Scripting
