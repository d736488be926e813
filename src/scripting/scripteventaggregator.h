#pragma once

#include "scripting/binder.h"

#include <string>

namespace Velkor {

class EventAggregator;

namespace Scripting {

class LuaMember;

// Publishes the engine event registered under name (std::out_of_range for an
// unknown name); data may be null and stays the caller's.
void DispatchEvent(const std::string& name, EventAggregator* events, LuaMember* data);
// Publishes a script message; data may be null and stays the caller's.
void DispatchSoftEvent(const std::string& name, LuaMember* data, EventAggregator* events);

// The global `event`.
class EventLua {
public:
  static const char className[];
  static const BindingMethod<EventLua> Register[];

  explicit EventLua(EventAggregator* events) : events_(events) {}

  int raise(lua_State* L);
  int notify(lua_State* L);

private:
  EventAggregator* events_;
};

} // namespace Scripting
} // namespace Velkor
