#include "core/eventaggregator.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Velkor;

namespace {

struct ShowHud {};
struct HideHud {};

struct Recorder : SubscribeTo<ShowHud>, SubscribeTo<HideHud> {
  Recorder(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
  void handle(const ShowHud&) override {
    log->push_back(name + ":show");
    if (onShow) onShow();
  }
  void handle(const HideHud&) override { log->push_back(name + ":hide"); }
  std::string name;
  std::vector<std::string>* log;
  std::function<void()> onShow;
};

} // namespace

TEST(EventAggregator, DeliversInSubscriptionOrderPerType) {
  EventAggregator hub;
  std::vector<std::string> log;
  Recorder a("a", &log), b("b", &log);
  hub.publish(ShowHud{}); // nobody subscribed: nothing
  EXPECT_FALSE(hub.hasKey(typeid(ShowHud)));

  hub.subscribe<ShowHud>(&b);
  hub.subscribe<ShowHud>(&a);
  hub.subscribe<ShowHud>(&b); // twice: receives twice
  hub.subscribe<HideHud>(&a);
  hub.publish(ShowHud{});
  EXPECT_EQ(log, (std::vector<std::string>{"b:show", "a:show", "b:show"}));

  log.clear();
  hub.unsubscribe<ShowHud>(&b); // removes both registrations
  hub.unsubscribe<HideHud>(&b); // never subscribed: nothing changes
  hub.publish(ShowHud{});
  hub.publish(HideHud{});
  EXPECT_EQ(log, (std::vector<std::string>{"a:show", "a:hide"}));

  hub.unsubscribe<ShowHud>(&a);
  log.clear();
  hub.publish(ShowHud{});
  EXPECT_TRUE(hub.hasKey(typeid(ShowHud))); // the emptied list stays
  EXPECT_TRUE(log.empty());
}

TEST(EventAggregator, HandlersMayChangeSubscriptionsDuringDelivery) {
  EventAggregator hub;
  std::vector<std::string> log;
  Recorder a("a", &log), b("b", &log), c("c", &log);
  hub.subscribe<ShowHud>(&a);
  hub.subscribe<ShowHud>(&b);
  // a removes b (not yet called) and adds c (joins from the next delivery);
  // a nested publish of another type completes inside the handler.
  a.onShow = [&] {
    hub.unsubscribe<ShowHud>(&b);
    hub.subscribe<ShowHud>(&c);
    hub.subscribe<HideHud>(&c);
    hub.publish(HideHud{});
    a.onShow = nullptr;
  };
  hub.publish(ShowHud{});
  EXPECT_EQ(log, (std::vector<std::string>{"a:show", "c:hide"}));
  log.clear();
  hub.publish(ShowHud{});
  EXPECT_EQ(log, (std::vector<std::string>{"a:show", "c:show"}));
}
