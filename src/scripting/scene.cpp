/*
 * Queues script messages and runs their Lua handlers later, at a time the owner picks. A published
 * ScriptEvent reaches handle, which stores a copy if its name has a handler, and processEvents
 * then looks the handler up and calls it. Scripts register through scene:onMessage, where
 * ReadMessageHandler wraps the Lua function for addEventHandler. The other SceneLua methods return
 * the scene file or publish events on the hub.
 */
#include "scripting/scene.h"

#include "core/exceptions.h"
#include "scripting/luafunction.h"
#include "scriptvalues/luatypes.h"

namespace Velkor::Scripting {

Scene::Scene(EventAggregator* events, std::string sceneFile, std::string questFile)
    : events_(events), handlers_(TABLE_BUCKETS), sceneFile_(std::move(sceneFile)), questFile_(std::move(questFile)) {
  events_->subscribe<Event::ScriptEvent>(this);
}

Scene::~Scene() {
  queue_.clear();
  events_->unsubscribe<Event::ScriptEvent>(this);
}

// A message whose name has no handler yet is dropped, so a script has to register before the
// message is published.
void Scene::handle(const Event::ScriptEvent& event) {
  if (handlers_.count(event.name) == 0) return;
  std::unique_ptr<LuaMember> copy(state_ != nullptr ? CloneFor(event.data, state_) : Clone(event.data));
  queue_.emplace_back(event.name, std::move(copy));
}

void Scene::addEventHandler(const std::string& name, std::function<void(LuaMember*)> handler) {
  // emplace leaves an existing entry untouched, so without the erase the first registration would
  // win.
  handlers_.erase(name);
  handlers_.emplace(name, std::make_shared<Callback>(std::move(handler), [] {}));
}

void Scene::processEvents() {
  while (!queue_.empty()) {
    // Taken off the queue before the handler runs, since the handler may cause new messages to be
    // appended. Those are run in this same call, as the loop goes on until the queue is empty.
    auto message = std::move(queue_.front());
    queue_.pop_front();
    const auto it = handlers_.find(message.first);
    if (it == handlers_.end()) continue;
    // Holds a second reference, because a handler that registers its own name again erases the
    // map's entry while it is still executing.
    const std::shared_ptr<Callback> callback = it->second;
    callback->handler(message.second.get());
  }
}

std::pair<std::string, std::function<void(LuaMember*)>> ReadMessageHandler(lua_State* L, const char* binding) {
  if (lua_type(L, -1) != LUA_TFUNCTION)
    luaL_error(L, "%s.onMessage called with unexpected value of type (%s) as param #2", binding,
               luaL_typename(L, -1));
  std::shared_ptr<LuaFunction> fn = TakeFunction(L);
  // The function is off the stack by now, leaving the object and the name. lua_isstring accepts
  // numbers too, so a handler for 5 is registered as "5".
  if (lua_gettop(L) < 2 || !lua_isstring(L, -1))
    luaL_error(L, "%s.onMessage called with unexpected value of type (%s) as param #1", binding,
               luaL_typename(L, -1));
  std::string name = lua_tostring(L, -1);
  lua_pop(L, 1);
  // Capturing fn by value keeps the Lua function alive as long as the handler exists.
  return {std::move(name), [fn](LuaMember* table) {
            if (table != nullptr)
              fn->call({table});
            else
              fn->call({});
          }};
}

const char SceneLua::className[] = "scene";
const BindingMethod<SceneLua> SceneLua::Register[] = {
    {"onMessage", &SceneLua::onMessage},
    {"levelFile", &SceneLua::levelFile},
    {"load", &SceneLua::load},
    {"showNameBanner", &SceneLua::showNameBanner},
    {"clearStatic", &SceneLua::clearStatic},
    {nullptr, nullptr},
};

int SceneLua::onMessage(lua_State* L) {
  auto [name, handler] = ReadMessageHandler(L, "scene");
  scene_->addEventHandler(name, std::move(handler));
  return 0;
}

int SceneLua::levelFile(lua_State* L) {
  lua_pushstring(L, scene_->getSceneFile().c_str());
  return 1;
}

int SceneLua::load(lua_State* L) {
  // The object counts as one entry, so three arguments make four.
  if (lua_gettop(L) < 4) throw EngineException("scene:load expects a level, x and y");
  const float y = static_cast<float>(lua_tonumber(L, -1));
  const float x = static_cast<float>(lua_tonumber(L, -2));
  std::string level = ToText(L, -3);
  lua_pop(L, 3);
  events_->publish(Event::NewSceneLoaded{std::move(level), x, y});
  return 0;
}

int SceneLua::showNameBanner(lua_State*) {
  events_->publish(Event::ShowNameBanner{});
  return 0;
}

int SceneLua::clearStatic(lua_State*) {
  events_->publish(Event::ClearStatic{});
  return 0;
}

} // namespace Velkor::Scripting
