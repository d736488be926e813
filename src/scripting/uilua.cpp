/*
 * Serves the calls scripts make on the global ui, turning Lua arguments into engine records and
 * handing them to the UIHost or to the event aggregator. Slot 1 of the Lua stack holds the ui
 * object, so arguments start at slot 2 and are popped from the top, last one first. Tables are
 * copied into LuaMember trees and checked by Elements and Field, whose messages name the bad
 * entry; Named then adds the method. The dialogue screens share popDialogScript, and the calls
 * that need an existing boss meter share existingMeter, which logs an unknown name instead of
 * throwing.
 */
#include "scripting/uilua.h"

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/exceptions.h"
#include "core/logger.h"
#include "scripting/luaargs.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptedplayer.h"
#include "scripting/uihost.h"

#include <exception>
#include <memory>

namespace Velkor::Scripting {

const char UILua::className[] = "ui";
// Pairs the name a script calls with its method. The array carries no length, so the null pair
// marks the end and must stay last.
const BindingMethod<UILua> UILua::Register[] = {
    {"banner", &UILua::banner},
    {"dialog", &UILua::dialog},
    {"healer", &UILua::healer},
    {"charms", &UILua::charms},
    {"portals", &UILua::portals},
    {"shop", &UILua::shop},
    {"sign", &UILua::sign},
    {"letter", &UILua::letter},
    {"smallLetter", &UILua::smallLetter},
    {"initBossMeter", &UILua::initBossMeter},
    {"reduceBossMeter", &UILua::reduceBossMeter},
    {"setBossMeter", &UILua::setBossMeter},
    {"bossMeterValue", &UILua::bossMeterValue},
    {"hasBossMeter", &UILua::hasBossMeter},
    {"clearBossMeters", &UILua::clearBossMeters},
    {"cutscene", &UILua::cutscene},
    {"hideHud", &UILua::hideHud},
    {"showHud", &UILua::showHud},
    {"endCredits", &UILua::endCredits},
    {"yesNoDialog", &UILua::yesNoDialog},
    {nullptr, nullptr},
};

namespace {

using Arg::PopInt;
using Arg::PopText;

// Runs a method's body; any failure becomes a script error naming the method.
template <typename Body>
int Named(const char* method, Body body) {
  // For the method "shop" and the message "item 2 has no 'price'", the script error reads
  // "ui:shop: item 2 has no 'price'". Exceptions not derived from std::exception pass through
  // unchanged.
  try {
    return body();
  } catch (const std::exception& e) {
    throw EngineException(std::string("ui:") + method + ": " + e.what());
  }
}

// A missing key and a value that is not a table both give null. The pointer belongs to the table
// and is good only while the table lives.
const LuaMember* Entry(const LuaMember& table, const std::string& key) {
  if (!table.is(LuaTypeInfo::TABLE)) return nullptr;
  const auto found = table.table().find(key);
  return found != table.table().end() ? found->second : nullptr;
}

std::string Kind(LuaTypeInfo type) {
  const std::string name = KindName(type);
  return (type == LuaTypeInfo::ARRAY ? "an " : "a ") + name;
}

// The places of a non-empty array, each of that kind; holes are refused.
const LuaArray& Elements(const LuaMember& value, LuaTypeInfo kind, const std::string& what) {
  // An empty Lua table arrives as TABLE, not ARRAY, so it is caught before the kind test, which
  // would report "must be an array, not a table".
  if (value.is(LuaTypeInfo::TABLE) && value.table().empty()) throw EngineException(what + " is empty");
  if (!value.is(LuaTypeInfo::ARRAY)) throw EngineException(what + " must be an array, not " + Kind(value.type()));
  const LuaArray& array = value.array();
  for (size_t i = 0; i < array.size(); ++i) {
    // Positions are reported as Lua counts them: a null at i = 2 gives "has nothing at 3". Callers
    // dereference the elements without a test, so a hole must stop here.
    if (array[i] == nullptr) throw EngineException(what + " has nothing at " + std::to_string(i + 1));
    if (!array[i]->is(kind))
      throw EngineException(what + " holds " + Kind(array[i]->type()) + " at " + std::to_string(i + 1) + ", not " +
                            Kind(kind));
  }
  return array;
}

// The entry under key, of that kind; null when it is missing and optional.
const LuaMember* Field(const LuaMember& table, const std::string& key, LuaTypeInfo kind, bool required,
                       const std::string& where) {
  const LuaMember* value = Entry(table, key);
  if (value == nullptr) {
    if (required) throw EngineException(where + " has no '" + key + "'");
    return nullptr;
  }
  // Optional covers only a missing key: a present value of the wrong kind throws even when
  // required is false.
  if (!value->is(kind))
    throw EngineException(where + ": '" + key + "' must be " + Kind(kind) + ", not " + Kind(value->type()));
  return value;
}

// Needs every element to be a non-null string, which callers ensure by passing the array through
// Elements first.
std::vector<std::string> Texts(const LuaArray& array) {
  std::vector<std::string> texts;
  for (const LuaMember* element : array) texts.push_back(element->text());
  return texts;
}

IO::ActorDetails ReadActor(const LuaMember& table, const std::string& where) {
  IO::ActorDetails actor;
  // Two kinds are allowed, so the value comes from Entry; Field accepts just one. A string becomes
  // a single layer, an array one layer per element in order. An empty table is of kind TABLE and
  // so ends in the last branch, refused as neither.
  const LuaMember* portrait = Entry(table, "portrait");
  if (portrait != nullptr && portrait->is(LuaTypeInfo::STRING))
    actor.layers = {portrait->text()};
  else if (portrait != nullptr && portrait->is(LuaTypeInfo::ARRAY))
    actor.layers = Texts(Elements(*portrait, LuaTypeInfo::STRING, where + ": 'portrait'"));
  else
    throw EngineException(where + (portrait == nullptr ? " has no 'portrait'"
                                                       : ": 'portrait' must be a string or an array of strings"));
  // Once a color is given, all three parts are required; a missing green reads "actor 1 ('guard'):
  // 'color' has no 'g'". Without a color the actor keeps the values it was constructed with.
  if (const LuaMember* color = Field(table, "color", LuaTypeInfo::TABLE, false, where)) {
    actor.r = static_cast<float>(Field(*color, "r", LuaTypeInfo::NUMBER, true, where + ": 'color'")->number());
    actor.g = static_cast<float>(Field(*color, "g", LuaTypeInfo::NUMBER, true, where + ": 'color'")->number());
    actor.b = static_cast<float>(Field(*color, "b", LuaTypeInfo::NUMBER, true, where + ": 'color'")->number());
  }
  if (const LuaMember* sound = Field(table, "sound", LuaTypeInfo::NUMBER, false, where))
    actor.sound = ToInt(sound->number());
  return actor;
}

std::unique_ptr<LuaMember> ReadTableArgument(lua_State* L, int index, const std::string& what) {
  // Testing the type on the stack lets the message use Lua's own type name, such as nil. The table
  // stays on the stack for the caller to pop.
  if (lua_type(L, index) != LUA_TTABLE)
    throw EngineException("expected a table of " + what + " but found a value of type " + luaL_typename(L, index));
  return std::unique_ptr<LuaMember>(ReadTable(L, index));
}

// The functions a good must have; "sold_out" may be left out.
const char* const GOODS_FUNCTIONS[] = {"title", "description", "price", "available", "icon", "icon_na", "consume"};

// The goods of the table: a copy of each item table, checked to hold its functions.
std::vector<std::unique_ptr<LuaMember>> ReadGoods(const LuaMember& goods) {
  std::vector<std::unique_ptr<LuaMember>> items;
  // No goods is a valid shop, so an empty table returns early here, whereas Elements would refuse
  // it.
  if (goods.is(LuaTypeInfo::TABLE) && goods.table().empty()) return items;
  if (!goods.is(LuaTypeInfo::ARRAY)) throw EngineException("the goods must be an array, not " + Kind(goods.type()));
  const LuaArray& list = goods.array();
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = "item " + std::to_string(i + 1);
    if (list[i] == nullptr) throw EngineException("the goods have nothing at " + std::to_string(i + 1));
    if (!list[i]->is(LuaTypeInfo::TABLE)) throw EngineException(where + " must be a table, not " + Kind(list[i]->type()));
    // The results are dropped because Field is called for its checks alone: it throws for a
    // missing or non-function entry.
    for (const char* key : GOODS_FUNCTIONS) Field(*list[i], key, LuaTypeInfo::FUNCTION, true, where);
    Field(*list[i], "sold_out", LuaTypeInfo::FUNCTION, false, where);
    // The copy lets the item outlive the goods tree, which shop frees when it returns.
    items.emplace_back(Clone(list[i]));
  }
  return items;
}

// Shared by the shape checks in portals, so a non-table, a table with named keys and a list with a
// hole all give the same text.
const char PORTALS_EXPECTED[] = "ui.portals expected an array as input";

} // namespace

// The tables must be the two topmost values, because lua_pop removes from the top whatever index
// says. Results are built in locals and moved out at the end, so a throw leaves the caller's
// containers untouched.
void UILua::popDialogScript(lua_State* L, std::unordered_map<std::string, IO::ActorDetails>* actors,
                            std::vector<IO::DialogPiece>* pieces, int index) {
  const std::unique_ptr<LuaMember> actorTable = ReadTableArgument(L, index, "actors");
  const std::unique_ptr<LuaMember> lineTable = ReadTableArgument(L, index + 1, "lines");
  // The copies no longer need the stack. Popping now brings the value below to the top, which is
  // where healer expects its price.
  lua_pop(L, 2);

  // Actors are read before lines because each line's actor is looked up among them.
  std::unordered_map<std::string, IO::ActorDetails> readActors;
  const LuaArray& actorList = Elements(*actorTable, LuaTypeInfo::TABLE, "the actors table");
  for (size_t i = 0; i < actorList.size(); ++i) {
    const std::string where = "actor " + std::to_string(i + 1);
    // The name is read first so that later messages about this actor can quote it. ReadActor runs
    // before emplace looks for a duplicate, so a repeated actor must be well formed too.
    const std::string name = Field(*actorList[i], "name", LuaTypeInfo::STRING, true, where)->text();
    // A second actor of the same name leaves the first in place.
    readActors.emplace(name, ReadActor(*actorList[i], where + " ('" + name + "')"));
  }

  std::vector<IO::DialogPiece> readPieces;
  const LuaArray& pieceList = Elements(*lineTable, LuaTypeInfo::TABLE, "the lines table");
  for (size_t i = 0; i < pieceList.size(); ++i) {
    const LuaMember& piece = *pieceList[i];
    const std::string where = "line " + std::to_string(i + 1);
    const std::string actor = Field(piece, "actor", LuaTypeInfo::STRING, true, where)->text();
    if (readActors.count(actor) == 0) throw EngineException(where + " names the unknown actor '" + actor + "'");
    // A line that gives no stagger is stored with -1.0.
    const LuaMember* stagger = Field(piece, "stagger", LuaTypeInfo::NUMBER, false, where);
    // Entry with Elements, rather than Field, lets an empty table be reported as empty instead of
    // as the wrong kind.
    const LuaMember* lines = Entry(piece, "lines");
    if (lines == nullptr) throw EngineException(where + " has no 'lines'");
    readPieces.emplace_back(actor, Texts(Elements(*lines, LuaTypeInfo::STRING, where + ": 'lines'")),
                            stagger != nullptr ? stagger->number() : -1.0);
  }
  *actors = std::move(readActors);
  *pieces = std::move(readPieces);
}

// Throws instead of returning null, so callers use the reference without a test.
UIHost& UILua::host() const {
  if (host_ == nullptr) throw EngineException("ui is not available to this script");
  return *host_;
}

// The name must be on top of the stack, so callers pop any later argument first. It is written to
// the output even when no meter has it, and an unknown name lets the script run on.
bool UILua::existingMeter(lua_State* L, const char* method, std::string* name) const {
  *name = PopText(L);
  if (host().hasBossMeter(*name)) return true;
  Log::Write(Log::error, std::string("ui:") + method + " found no boss meter named '" + *name + "'");
  return false;
}

int UILua::initBossMeter(lua_State* L) {
  PadArguments(L, 2);
  // The script passes name, then max, so max is on top and comes off first.
  const int max = PopInt(L);
  const std::string name = PopText(L);
  host().pushBossMeter(name, max);
  return 0;
}

int UILua::reduceBossMeter(lua_State* L) {
  PadArguments(L, 2);
  // Popped before the lookup, so both arguments leave the stack whether or not the meter exists.
  const int amount = PopInt(L);
  std::string name;
  if (existingMeter(L, "reduceBossMeter", &name)) host().reduceBossMeter(name, amount);
  return 0;
}

int UILua::setBossMeter(lua_State* L) {
  PadArguments(L, 2);
  const int value = PopInt(L);
  std::string name;
  if (existingMeter(L, "setBossMeter", &name)) host().setBossMeter(name, value);
  return 0;
}

int UILua::bossMeterValue(lua_State* L) {
  PadArguments(L, 1);
  std::string name;
  // A missing meter gives 0, the same as a meter standing at 0; hasBossMeter tells the two apart,
  // and without logging.
  const int value = existingMeter(L, "bossMeterValue", &name) ? host().bossMeterValue(name) : 0;
  lua_pushnumber(L, value);
  return 1;
}

int UILua::hasBossMeter(lua_State* L) {
  PadArguments(L, 1);
  const std::string name = PopText(L);
  lua_pushboolean(L, host().hasBossMeter(name));
  return 1;
}

int UILua::clearBossMeters(lua_State*) {
  host().clearBossMeters();
  return 0;
}

// This request and the three below are published through events_ and do not call host(), so a
// script whose host is null can make them too.
int UILua::cutscene(lua_State*) {
  events_->publish(Event::StartCutscene{});
  return 0;
}

int UILua::hideHud(lua_State*) {
  events_->publish(Event::HideHud{});
  return 0;
}

int UILua::showHud(lua_State*) {
  events_->publish(Event::ShowHud{});
  return 0;
}

int UILua::endCredits(lua_State*) {
  events_->publish(Event::ShowEndCredits{});
  return 0;
}

// With exactly four arguments the last is the picture's track.
int UILua::banner(lua_State* L) {
  return Named("banner", [&] {
    UIHost& ui = host();
    PadArguments(L, 3);
    // Five slots are the ui object and four arguments. Taking the track off first leaves the other
    // three where a three-argument call has them; otherwise the track is empty.
    const std::string track = lua_gettop(L) == 5 ? PopText(L) : std::string();
    const std::string resource = PopText(L);
    const std::string description = PopText(L);
    const std::string title = PopText(L);
    ui.banner(title, description, resource, track, player_ != nullptr ? player_->getProfile() : nullptr);
    return 0;
  });
}

int UILua::dialog(lua_State* L) {
  return Named("dialog", [&] {
    UIHost& ui = host();
    PadArguments(L, 2);
    std::unordered_map<std::string, IO::ActorDetails> actors;
    std::vector<IO::DialogPiece> pieces;
    popDialogScript(L, &actors, &pieces, 2);
    ui.dialog(actors, std::move(pieces));
    return 0;
  });
}

int UILua::healer(lua_State* L) {
  return Named("healer", [&] {
    UIHost& ui = host();
    PadArguments(L, 3);
    std::unordered_map<std::string, IO::ActorDetails> actors;
    std::vector<IO::DialogPiece> pieces;
    // The price is in slot 2, so the tables start at slot 3; once they are popped the price is on
    // top.
    popDialogScript(L, &actors, &pieces, 3);
    // lua_isnumber also accepts a string that converts to a number, such as "5".
    if (!lua_isnumber(L, -1))
      throw EngineException(std::string("expected a price per point but found a value of type ") +
                            luaL_typename(L, -1));
    const int price = PopInt(L);
    // A negative price would pay the player for every heal.
    if (price < 0) throw EngineException("the price per point must not be negative, not " + std::to_string(price));
    ui.healer(player_, actors, std::move(pieces), price);
    return 0;
  });
}

// The goods are read (from the top) before the dialogue tables under them.
int UILua::shop(lua_State* L) {
  return Named("shop", [&] {
    UIHost& ui = host();
    PadArguments(L, 3);
    // The slots are 2 for actors, 3 for lines and 4 for goods. The goods must be popped before
    // popDialogScript, which removes the top two values.
    const std::unique_ptr<LuaMember> goods = ReadTableArgument(L, 4, "goods");
    lua_pop(L, 1);
    std::vector<std::unique_ptr<LuaMember>> items = ReadGoods(*goods);
    std::unordered_map<std::string, IO::ActorDetails> actors;
    std::vector<IO::DialogPiece> pieces;
    popDialogScript(L, &actors, &pieces, 2);
    ui.shop(player_, actors, std::move(pieces), std::move(items));
    return 0;
  });
}

// The destination table's shape is checked with the message scripts know; the
// destinations themselves are then named by the method.
int UILua::portals(lua_State* L) {
  // Errors thrown before the Named block keep their text as it is; later ones get the prefix, as
  // in "ui:portals: destination 2 has no 'level'".
  UIHost& ui = host();
  PadArguments(L, 1);
  if (lua_type(L, 2) != LUA_TTABLE) throw EngineException(PORTALS_EXPECTED);
  const std::unique_ptr<LuaMember> table(PopTable(L, 2));
  // An empty table reads as a table, not an array; it is a list of no destinations, and
  // the picker it opens can only be closed.
  const bool none = table->is(LuaTypeInfo::TABLE) && table->table().empty();
  if (!none && !table->is(LuaTypeInfo::ARRAY)) throw EngineException(PORTALS_EXPECTED);
  if (!none)
    for (const LuaMember* element : table->array())
      if (element == nullptr || !element->is(LuaTypeInfo::TABLE)) throw EngineException(PORTALS_EXPECTED);
  return Named("portals", [&] {
    std::vector<PortalDestination> destinations;
    // Used for an empty table, on which array() would throw because its kind is TABLE.
    const LuaArray no;
    const LuaArray& list = none ? no : table->array();
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "destination " + std::to_string(i + 1);
      const std::string name = Field(*list[i], "name", LuaTypeInfo::STRING, true, where)->text();
      const std::string level = Field(*list[i], "level", LuaTypeInfo::STRING, true, where)->text();
      destinations.emplace_back(name, level);
    }
    ui.portals(player_, destinations);
    return 0;
  });
}

int UILua::charms(lua_State*) {
  // host() is called inside Named, so a script without a UI sees "ui:charms: ui is not available
  // to this script".
  return Named("charms", [&] {
    host().charms(player_);
    return 0;
  });
}

int UILua::sign(lua_State* L) {
  return Named("sign", [&] {
    UIHost& ui = host();
    PadArguments(L, 1);
    ui.sign(PopText(L));
    return 0;
  });
}

int UILua::letter(lua_State* L) {
  return Named("letter", [&] {
    UIHost& ui = host();
    PadArguments(L, 3);
    // Popped in reverse: the footer is the last argument and lies on top, the header is the first.
    const std::string footer = PopText(L);
    const std::string body = PopText(L);
    const std::string header = PopText(L);
    ui.letter(header, body, footer);
    return 0;
  });
}

int UILua::smallLetter(lua_State* L) {
  return Named("smallLetter", [&] {
    UIHost& ui = host();
    PadArguments(L, 1);
    ui.smallLetter(PopText(L));
    return 0;
  });
}

// The callback is checked and taken first (popping it), then the question under it.
int UILua::yesNoDialog(lua_State* L) {
  UIHost& ui = host();
  PadArguments(L, 2);
  // The type is tested while the value is still on the stack, since TakeFunction removes it. The
  // message spells out the method because Named is not used here.
  if (lua_type(L, -1) != LUA_TFUNCTION)
    throw EngineException(std::string("ui:yesNoDialog called with unexpected value of type (") +
                          luaL_typename(L, -1) + ") as param #2");
  std::shared_ptr<LuaFunction> answer = TakeFunction(L);
  // With the callback gone the question is on top. Numbers pass as well as strings, since Lua can
  // convert them to text.
  const int type = lua_type(L, -1);
  if (type != LUA_TSTRING && type != LUA_TNUMBER)
    throw EngineException(std::string("ui:yesNoDialog called with unexpected value of type (") +
                          lua_typename(L, type) + ") as param #1");
  const std::string question = PopText(L);
  ui.yesNoDialog(question, std::move(answer));
  return 0;
}

} // namespace Velkor::Scripting
