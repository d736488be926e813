/*
 * Holds a script's message handlers by name and a queue of copied messages for them. post fills
 * the queue and run empties it in order of arrival, including what handlers post meanwhile, until
 * the cap steps in. Queued messages point straight at their handler records, so a record must
 * outlive every message that names it.
 */
#include "gameplay/objects/scriptmailbox.h"

#include "core/logger.h"
#include "scripting/luafunction.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"

#include <iterator>
#include <utility>
#include <vector>

namespace Velkor {

ScriptMailbox::ScriptMailbox(Cap cap, std::string owner)
    : cap_(cap), owner_(std::move(owner)), handlers_(Scripting::TABLE_BUCKETS) {}

ScriptMailbox::~ScriptMailbox() { clear(); }

void ScriptMailbox::addHandler(const std::string& name, std::function<void(Scripting::LuaMember*)> handler,
                               std::function<void()> release) {
  auto record = std::make_unique<Callback>(std::move(handler), std::move(release));
  // A taken name makes emplace insert nothing, and the new record dies here, so pointers in queued
  // messages stay valid.
  handlers_.emplace(name, std::move(record));
}

void ScriptMailbox::post(const Event::ScriptEvent& event, const ScriptEnvironment* receiver) {
  const auto found = handlers_.find(event.name);
  // Messages without a handler are lost; one registered later does not get them.
  if (found == handlers_.end()) return;
  Scripting::LuaMember* copy =
      receiver != nullptr ? Scripting::CloneFor(event.data, receiver->state()) : Scripting::Clone(event.data);
  queue_.push_back(Message{found->second.get(), event.name, std::unique_ptr<Scripting::LuaMember>(copy)});
}

void ScriptMailbox::run() {
  if (queue_.empty()) return;
  std::unordered_map<std::string, int> runsOf;
  std::vector<Message> later;
  int runs = 0;
  while (!queue_.empty()) {
    if (cap_.scope == Cap::PER_RUN && runs == cap_.runs) {
      Log::Write(Log::error, "The scripted object of '" + owner_ + "' received more than " +
                                 std::to_string(cap_.runs) + " messages in one update; the rest wait for the next one");
      break;
    }
    Message message = std::move(queue_.front());
    queue_.pop_front();
    if (cap_.scope == Cap::PER_NAME) {
      int& count = runsOf[message.name];
      if (count >= cap_.runs) {
        if (cappedNames_.insert(message.name).second)
          Log::Write(Log::error, "The message '" + message.name + "' was handled " + std::to_string(cap_.runs) +
                                     " times in one update of '" + owner_ +
                                     "'; further copies wait for the next update");
        // Set aside instead of requeued, or the loop would never end. With a cap of 2, A A A B
        // runs A, A and B and keeps the third A.
        later.push_back(std::move(message));
        continue;
      }
      ++count;
    }
    ++runs;
    message.handler->handler(message.payload.get());
  }
  // Held-back messages return to the front in their old order.
  queue_.insert(queue_.begin(), std::make_move_iterator(later.begin()), std::make_move_iterator(later.end()));
}

void ScriptMailbox::clear() {
  queue_.clear();
  handlers_.clear();
}

} // namespace Velkor
