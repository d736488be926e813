#pragma once

#include "core/eventaggregator.h"

#include <vector>

namespace Velkor::Tests {

// Records every event of one type it receives.
template <typename E>
class Recorder : public SubscribeTo<E> {
public:
  explicit Recorder(EventAggregator* events) : events_(events) { events_->template subscribe<E>(this); }
  ~Recorder() override { events_->template unsubscribe<E>(this); }
  void handle(const E& event) override { received.push_back(event); }

  std::vector<E> received;

private:
  EventAggregator* events_;
};

} // namespace Velkor::Tests
