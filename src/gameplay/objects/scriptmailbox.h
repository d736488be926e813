#pragma once

#include "scripting/scene.h"
#include "scriptvalues/scriptevents.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Velkor {

class ScriptEnvironment;

// The message handlers an entity script registered and the messages waiting for them:
// a message is copied when it is published and runs in its owner's next update.
// The first handler of a name stays for the mailbox's life.
class ScriptMailbox {
public:
  // A handler that keeps raising its own message must not hang the game: past the cap
  // the rest waits for the next run, and the log says so.
  struct Cap {
    enum Scope {
      // Each name runs at most `runs` times a run; other names go on. Logged once a name.
      PER_NAME,
      // At most `runs` messages a run in all. Logged each time.
      PER_RUN,
    };
    Scope scope;
    int runs;
  };

  // owner is the script's name, for the log.
  ScriptMailbox(Cap cap, std::string owner);
  ~ScriptMailbox();
  ScriptMailbox(const ScriptMailbox&) = delete;
  ScriptMailbox& operator=(const ScriptMailbox&) = delete;

  // A later handler of a name already taken is dropped at once (running its release).
  void addHandler(const std::string& name, std::function<void(Scripting::LuaMember*)> handler,
                  std::function<void()> release);
  bool listensTo(const std::string& name) const { return handlers_.count(name) != 0; }

  // Queues a copy of the payload when the name has a handler; the copy keeps no function
  // values of states other than the receiver's (null receiver: a plain copy).
  void post(const Event::ScriptEvent& event, const ScriptEnvironment* receiver);
  // Runs the queue, messages raised meanwhile included, up to the cap.
  void run();
  size_t pending() const { return queue_.size(); }

  // Queued payloads go unrun, then the handlers (each runs its release).
  void clear();

private:
  struct Message {
    Callback* handler;
    std::string name;
    std::unique_ptr<Scripting::LuaMember> payload;
  };

  Cap cap_;
  std::string owner_;
  std::unordered_map<std::string, std::unique_ptr<Callback>> handlers_;
  std::deque<Message> queue_;
  // Names that hit a per-name cap: logged once each.
  std::unordered_set<std::string> cappedNames_;
};

} // namespace Velkor
