#pragma once

#include "core/inputtypes.h"
#include "gameplay/enemies/fsm.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Velkor::FSM {

// A machine whose states are responders that draw the screen and take its input while
// current. It is built from rows; the first responder given for a state wins, later rows
// of that state only add transitions (and a transition already there stays).
template <typename StateId, typename Event>
class StateMachine {
public:
  class Responder {
  public:
    virtual ~Responder() = default;
    virtual void enter() {}
    virtual void leave() {}
    virtual void advance(double) {}
    virtual void render() {}
    virtual void actionKeyPressed(GuiAction) {}
    virtual void actionKeyReleased(GuiAction) {}

  protected:
    void fire(Event event) { machine_->fire(event); }
    StateMachine* machine() const { return machine_; }

  private:
    friend class StateMachine;
    StateMachine* machine_ = nullptr;
  };

  class DefaultResponder : public Responder {};

  struct Row {
    Responder* responder; // owned by the machine from construction on
    StateId target;
    Event event;
    StateId source;
  };

  StateMachine(const std::vector<Row>& rows, StateId initial, StateId final) : initial_(initial), final_(final) {
    std::vector<std::unique_ptr<Responder>> owned;
    for (const Row& row : rows) owned.emplace_back(row.responder);
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& row = rows[i];
      transitions_[row.source].emplace(row.event, row.target);
      if (!owned[i]) continue;
      owned[i]->machine_ = this;
      responders_.emplace(row.source, std::move(owned[i]));
    }
    current_ = initial_;
    if (Responder* r = responder(current_)) r->enter();
    finished_ = current_ == final_;
  }
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  // An event the current state has no transition for changes nothing.
  void fire(Event event) {
    const auto edges = transitions_.find(current_);
    if (edges == transitions_.end()) return;
    const auto edge = edges->second.find(event);
    if (edge == edges->second.end()) return;
    if (Responder* r = responder(current_)) r->leave();
    current_ = edge->second;
    if (Responder* r = responder(current_)) r->enter();
    if (current_ == final_) finished_ = true;
  }

  Responder* responder(StateId state) const {
    const auto found = responders_.find(state);
    return found == responders_.end() ? nullptr : found->second.get();
  }
  Responder* current() const { return responder(current_); }
  StateId state() const { return current_; }
  bool finished() const { return finished_; }

private:
  std::unordered_map<StateId, std::unordered_map<Event, StateId, Hashing::EnumClassHash>, Hashing::EnumClassHash>
      transitions_;
  std::unordered_map<StateId, std::unique_ptr<Responder>, Hashing::EnumClassHash> responders_;
  StateId current_;
  StateId initial_;
  StateId final_;
  bool finished_ = false;
};

} // namespace Velkor::FSM
