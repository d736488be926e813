#pragma once

#include <algorithm>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Velkor {

// Derive from one of these per event type handled.
template <typename E>
class SubscribeTo {
public:
  virtual void handle(const E& event) = 0;
  virtual ~SubscribeTo() = default;
};

// Synchronous typed publish and subscribe: no queue, no priorities.
class EventAggregator {
public:
  bool hasKey(const std::type_index& type) const {
    return !subscribers_.empty() && subscribers_.count(type) != 0;
  }

  template <typename E>
  size_t subscriberCount() const {
    const auto it = subscribers_.find(typeid(E));
    return it == subscribers_.end() ? 0 : it->second.size();
  }

  template <typename E>
  void subscribe(SubscribeTo<E>* subscriber) {
    subscribers_[typeid(E)].push_back(subscriber);
  }

  template <typename E>
  void unsubscribe(SubscribeTo<E>* subscriber) {
    const auto it = subscribers_.find(typeid(E));
    if (it == subscribers_.end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), static_cast<void*>(subscriber)), list.end());
  }

  // Handlers may subscribe, unsubscribe and publish while an event is delivered:
  // delivery walks a snapshot and skips anyone removed from the live list meanwhile.
  template <typename E>
  void publish(const E& event) {
    if (subscribers_.empty()) return;
    const auto it = subscribers_.find(typeid(E));
    if (it == subscribers_.end()) return;
    const std::vector<void*> snapshot = it->second;
    for (void* subscriber : snapshot) {
      const auto& live = subscribers_.find(typeid(E))->second;
      if (std::find(live.begin(), live.end(), subscriber) == live.end()) continue;
      static_cast<SubscribeTo<E>*>(subscriber)->handle(event);
    }
  }

private:
  std::unordered_map<std::type_index, std::vector<void*>> subscribers_;
};

} // namespace Velkor
