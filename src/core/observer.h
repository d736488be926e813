/*
 * Notifies registered observers together; they sit in a set, so one added twice is called once, in
 * no fixed order.
 */
#pragma once

#include <unordered_set>

namespace Velkor::Pattern {

template <typename = void>
class Observer {
public:
  virtual void notify() = 0;
  virtual ~Observer() = default;
};

// The live observers; owns none of them.
template <typename = void>
class Observable {
public:
  void add(Observer<>* observer) { observers_.insert(observer); }
  void remove(Observer<>* observer) { observers_.erase(observer); }
  // notify() must not add or remove observers here: that can invalidate the running iteration.
  void notifyAll() const {
    for (Observer<>* observer : observers_) observer->notify();
  }

private:
  std::unordered_set<Observer<>*> observers_;
};

} // namespace Velkor::Pattern
