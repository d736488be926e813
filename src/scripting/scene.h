#pragma once

#include "core/eventaggregator.h"
#include "scripting/binder.h"
#include "scriptvalues/scriptevents.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace Velkor {

namespace Scripting {
class LuaMember;
}

// One registered script message handler; release runs when it is destroyed.
struct Callback {
  std::function<void(Scripting::LuaMember*)> handler;
  std::function<void()> release;

  Callback(std::function<void(Scripting::LuaMember*)> h, std::function<void()> r)
      : handler(std::move(h)), release(std::move(r)) {}
  ~Callback() {
    if (release) release();
  }
  Callback(const Callback&) = delete;
  Callback& operator=(const Callback&) = delete;
};

namespace Scripting {

// A script's mailbox: messages for a registered name are copied when published and
// run at the owner's next processEvents. A queued message names its handler and
// finds it when it runs, so a handler replaced meanwhile is never called; a handler
// that replaces itself while running lives until its call returns.
class Scene : public SubscribeTo<Event::ScriptEvent> {
public:
  Scene(EventAggregator* events, std::string sceneFile, std::string questFile);
  ~Scene() override;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void handle(const Event::ScriptEvent& event) override;

  // The last registration for a name wins.
  void addEventHandler(const std::string& name, std::function<void(LuaMember*)> handler);
  void processEvents();
  std::string getSceneFile() const { return sceneFile_; }

  // The Lua state the handlers run in: queued copies keep only its function values.
  void bindState(lua_State* L) { state_ = L; }

private:
  EventAggregator* events_;
  std::unordered_map<std::string, std::shared_ptr<Callback>> handlers_;
  std::deque<std::pair<std::string, std::unique_ptr<LuaMember>>> queue_;
  std::string sceneFile_;
  std::string questFile_;
  lua_State* state_ = nullptr;
};

// The global `scene`.
class SceneLua {
public:
  static const char className[];
  static const BindingMethod<SceneLua> Register[];

  SceneLua(Scene* scene, EventAggregator* events) : scene_(scene), events_(events) {}

  int onMessage(lua_State* L);
  int levelFile(lua_State* L);
  int load(lua_State* L);
  int showNameBanner(lua_State* L);
  int clearStatic(lua_State* L);

private:
  Scene* scene_;
  EventAggregator* events_;
};

// Reads (name, fn) of an onMessage call and makes the handler that calls fn with
// the message's table; raises the Lua errors of a bad call, naming `binding`.
std::pair<std::string, std::function<void(LuaMember*)>> ReadMessageHandler(lua_State* L, const char* binding);

} // namespace Scripting
} // namespace Velkor
