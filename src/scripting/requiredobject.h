#pragma once

#include "core/exceptions.h"
#include "scripting/binder.h"

#include <lua.hpp>
#include <string>

namespace Velkor::Scripting {

// The engine object behind a binding method. A script made without it (an item away from
// the player, a room before its player exists) gets an error naming the method it called.
template <typename Binding, typename Object>
Object& RequiredObject(lua_State* L, Object* object, const char* what) {
  if (object != nullptr) return *object;
  throw EngineException(std::string("'") + Binding::className + ":" +
                        Binding::Register[Binder<Binding>::MethodIndex(L)].name + "' needs " +
                        what + ", which this script was not given");
}

} // namespace Velkor::Scripting
