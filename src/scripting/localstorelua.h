#pragma once

#include "scripting/binder.h"

namespace Velkor::Scripting {

class LuaMember;
class Store;

// The global `localStore`.
class LocalStoreLua {
public:
  static const char className[];
  static const BindingMethod<LocalStoreLua> Register[];

  explicit LocalStoreLua(Store* store) : store_(store) {}

  int set(lua_State* L);
  int get(lua_State* L);

private:
  Store& store() const {
    if (store_ == nullptr) Unavailable();
    return *store_;
  }
  // Everything get leaves to the slow path: other kinds of value and the errors.
  __attribute__((noinline)) int PushValue(lua_State* L, const char* text, const LuaMember* value) const;
  [[noreturn]] static void Unavailable();
  [[noreturn]] static void NoValue(const char* key);

  Store* store_;
};

} // namespace Velkor::Scripting
