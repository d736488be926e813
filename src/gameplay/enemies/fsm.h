#pragma once

#include "core/inputtypes.h"

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Velkor {

namespace Hashing {

// Hashes an enumeration value to its integer.
struct EnumClassHash {
  template <typename T>
  std::size_t operator()(T value) const {
    return static_cast<std::size_t>(static_cast<std::underlying_type_t<T>>(value));
  }
};

} // namespace Hashing

namespace FSM {

// The small table-driven state machine of creatures, level mechanics and the title screen.
// The owner lists its states and events as enumerations, keeps one object per state class
// and builds the table once; an event the current state does not list is ignored. A state
// or target missing from the table is a programming error: std::out_of_range.
template <typename StateId, typename Event>
class FiniteAutomata {
public:
  // What a state does on entering, leaving and every frame; input hooks for the title screen.
  class State {
  public:
    virtual ~State() = default;
    virtual void enter(FiniteAutomata* machine) = 0;
    virtual void leave() = 0;
    virtual void update(double dt) = 0;
    virtual void actionKeyPressed(GuiAction action) = 0;
    virtual void actionKeyReleased(GuiAction action) = 0;
    virtual void buttonPressed(JoystickInput) {}
    virtual void keyPressed(KeyInput) {}
  };

  // Every hook empty: concrete states override only what they need.
  class StateAdapter : public State {
  public:
    void enter(FiniteAutomata*) override {}
    void leave() override {}
    void update(double) override {}
    void actionKeyPressed(GuiAction) override {}
    void actionKeyReleased(GuiAction) override {}
  };

  using Edges = std::unordered_map<Event, StateId, Hashing::EnumClassHash>;
  // Per state: the events it accepts with their targets, and its state object (may be null).
  using Table = std::unordered_map<StateId, std::pair<const Edges, State*>, Hashing::EnumClassHash>;

  // Enters the initial state: its object's enter runs when it has one.
  FiniteAutomata(Table table, StateId initial) : table_(std::move(table)), current_(initial) {
    currentObject_ = table_.at(current_).second;
    if (currentObject_ != nullptr) currentObject_->enter(this);
  }
  FiniteAutomata(const FiniteAutomata&) = delete;
  FiniteAutomata& operator=(const FiniteAutomata&) = delete;

  // Follows the current state's edge for the event, if it has one. enter may trigger again:
  // the nested transition completes before this call returns.
  void trigger(Event event) {
    const Edges& edges = table_.at(current_).first;
    const auto edge = edges.find(event);
    if (edge == edges.end()) return;
    const StateId next = edge->second;
    lastEvent_ = event;
    if (currentObject_ != nullptr) currentObject_->leave();
    current_ = next;
    currentObject_ = table_.at(next).second;
    if (currentObject_ != nullptr) currentObject_->enter(this);
  }

  void update(double dt) {
    if (currentObject_ != nullptr) currentObject_->update(dt);
  }

  // Input forwarders: the current state must have an object.
  void actionKeyPressed(GuiAction action) { currentObject_->actionKeyPressed(action); }
  void actionKeyReleased(GuiAction action) { currentObject_->actionKeyReleased(action); }
  void buttonPressed(JoystickInput button) { currentObject_->buttonPressed(button); }
  void keyPressed(KeyInput key) { currentObject_->keyPressed(key); }

  StateId currentState() const { return current_; }
  Event lastEvent() const { return lastEvent_; }

private:
  const Table table_;
  Event lastEvent_{};
  StateId current_;
  State* currentObject_ = nullptr;
};

} // namespace FSM
} // namespace Velkor
