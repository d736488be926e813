/*
 * Turns the functions of a script's item table into the plain values the shop needs. The getters
 * look a function up by name, call it without arguments and check the result's kind through one
 * shared helper, which logs a fault and leaves the getter to return its fallback. Nothing is
 * cached, so two calls in a row may give different answers, and a caller that checks a value must
 * go on using that same value.
 */
#include "ui/dialogue/scriptedshopcontainer.h"

#include "core/logger.h"
#include "scripting/luafunction.h"
#include "scriptvalues/luatypes.h"

#include <cmath>
#include <set>

namespace Velkor::UI {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

namespace {
std::string Kind(LuaTypeInfo type) {
  return (type == LuaTypeInfo::ARRAY ? "an " : "a ") + std::string(Scripting::KindName(type));
}
} // namespace

struct ScriptedShopContainerImpl {
  std::unique_ptr<LuaMember> table;
  std::string label;
  // Each function's fault is told once, not in every frame that asks again.
  mutable std::set<std::string> reported;

  // The key and the fault together are what is remembered, so a function that first returns
  // nothing and later a wrong kind is logged for both, while a repeat of either is dropped.
  void report(const std::string& key, const std::string& fault) const {
    if (!reported.insert(key + fault).second) return;
    Log::Write(Log::error, "Shop " + label + ": '" + key + "' " + fault);
  }

  // The function's value (a call's first result is what it returned last), or null after
  // reporting a missing function, an empty result or a value of another kind.
  std::unique_ptr<LuaMember> call(const std::string& key, LuaTypeInfo kind, const char* fallback) const {
    const auto found = table->table().find(key);
    // The null test must come before is(), which is called through the pointer. A missing key, a
    // null entry and a value of another kind all end in the same report.
    if (found == table->table().end() || found->second == nullptr || !found->second->is(LuaTypeInfo::FUNCTION)) {
      report(key, std::string("is not a function; ") + fallback);
      return nullptr;
    }
    Scripting::LuaResults results = found->second->function()->call({});
    if (results.empty() || results.front() == nullptr) {
      report(key, std::string("returned nothing; ") + fallback);
      return nullptr;
    }
    if (!results.front()->is(kind)) {
      report(key, "returned " + Kind(results.front()->type()) + ", not " + Kind(kind) + "; " + fallback);
      return nullptr;
    }
    return std::move(results.front());
  }

  std::string text(const std::string& key) const {
    const std::unique_ptr<LuaMember> value = call(key, LuaTypeInfo::STRING, "showing no text");
    return value != nullptr ? value->text() : std::string();
  }

  bool flag(const std::string& key, const char* fallback, bool safe) const {
    const std::unique_ptr<LuaMember> value = call(key, LuaTypeInfo::BOOLEAN, fallback);
    return value != nullptr ? value->boolean() : safe;
  }
};

ScriptedShopContainer::ScriptedShopContainer(std::unique_ptr<LuaMember> table, std::string label)
    : impl_(new ScriptedShopContainerImpl{std::move(table), std::move(label), {}}) {}

ScriptedShopContainer::~ScriptedShopContainer() = default;

std::string ScriptedShopContainer::title() const { return impl_->text("title"); }

std::string ScriptedShopContainer::description() const { return impl_->text("description"); }

std::optional<int> ScriptedShopContainer::price() const {
  const std::unique_ptr<LuaMember> value = impl_->call("price", LuaTypeInfo::NUMBER, "it cannot be bought");
  if (value == nullptr) return std::nullopt;
  // NaN is still of kind NUMBER and so passes call(); it is caught here, before ToInt has to make
  // an int of it.
  if (std::isnan(value->number())) {
    impl_->report("price", "returned NaN; it cannot be bought");
    return std::nullopt;
  }
  return Scripting::ToInt(value->number());
}

bool ScriptedShopContainer::soldOut() const {
  // A missing sold_out is normal and must not reach flag(), which would log it as a fault. A key
  // that is present but holds no function still goes there and is reported.
  if (impl_->table->table().count("sold_out") == 0) return false;
  return impl_->flag("sold_out", "it counts as not sold out", false);
}

bool ScriptedShopContainer::available() const {
  return impl_->flag("available", "it counts as not available", false);
}

std::string ScriptedShopContainer::icon() const { return impl_->text("icon"); }

std::string ScriptedShopContainer::iconNotAvailable() const { return impl_->text("icon_na"); }

// Does its own lookup instead of using call(), because a consume function may well return nothing
// and call() would report the empty result.
void ScriptedShopContainer::consume() {
  const auto found = impl_->table->table().find("consume");
  if (found == impl_->table->table().end() || found->second == nullptr || !found->second->is(LuaTypeInfo::FUNCTION)) {
    impl_->report("consume", "is not a function; the script was not told of the purchase");
    return;
  }
  found->second->function()->call({});
}

} // namespace Velkor::UI
