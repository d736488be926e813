#pragma once

#include "frontend/creditssection.h"
#include "profile/creditsstats.h"
#include "render/text.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace Velkor {

struct GameContext;
class Surface;

// An icon with the count below it that rises to its target, one step per 1/target seconds
// (never more than one a frame), once it has been in view 0.9 s.
class Collectable {
public:
  Collectable(GameContext* context, const std::string& icon, float x, float y, int target, int maximum,
              const std::string& track);
  ~Collectable();

  // tau: seconds since the counter came into view; scroll: cells everything has moved up.
  void render(double dt, float tau, float scroll);
  void onDone(std::function<void()> callback) { done_callback_ = std::move(callback); }

  bool done() const { return done_; }
  int count() const { return count_; }
  const Text& counter() const { return counter_; }
  const Surface* icon() const { return icon_.get(); }

private:
  void placeCounter(float scroll);

  bool done_ = false;
  float x_, y_;
  double clock_ = 0.0;
  double step_;
  int target_;
  int maximum_;
  int count_ = 0;
  GameContext* context_;
  Text counter_;
  std::unique_ptr<Surface> icon_;
  std::function<void()> done_callback_;
};

// The rate of items collected, in percent: each counter's share of its maximum, averaged.
float CollectionRate(const CreditsStats& stats);
// The rank's translation key for a collection rate, and the adjective's for a death count.
std::string RankKey(float rate);
std::string AdjectiveKey(int deaths);
// Whether this profile name earns the reward (exact names, case included).
bool EarnsReward(const std::string& name);

// The last page of the end credits: eight counters appear one a second and count up; when
// the last is full the page waits 3.6 s and scrolls up 28 cells through the rate, deaths,
// rooms, rank and title, maybe a reward, and the thanks; then the button hint shows and the
// completion callback runs once.
class CollectorSection : public Section {
public:
  CollectorSection(GameContext* context, const CreditsStats& stats);
  ~CollectorSection() override;

  // Advances and draws; alpha is not used, the page fades its counters in itself.
  void render(double dt, float alpha) override;
  void onDone(std::function<void()> callback) { done_callback_ = std::move(callback); }

  bool scrolling() const { return scrolling_; }
  bool finished() const { return finished_; }
  float scrollOffset() const { return offset_; }
  const Collectable& collectable(size_t k) const { return *collectables_[k]; }
  bool rewardShown() const { return reward_shown_; }
  const Text& rankLine() const { return summary_[4].text; }
  const Text& rateLine() const { return summary_[0].text; }
  const Text& rewardLine() const { return summary_[5].text; }
  const Text& buttonHint() const { return button_hint_; }

private:
  struct Line {
    Text text;
    float y;
  };

  double scroll_clock_ = 0.0;
  bool scrolling_ = false;
  bool finished_ = false;
  double elapsed_ = 0.0;
  GameContext* context_;
  std::array<std::unique_ptr<Collectable>, 8> collectables_;
  std::vector<Line> summary_;
  bool reward_shown_ = false;
  std::unique_ptr<Surface> reward_icon_;
  Text thanks_;
  Text button_hint_;
  float offset_ = 0.0f;
  std::function<void()> done_callback_;
};

} // namespace Velkor
