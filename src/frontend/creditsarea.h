#pragma once

#include "core/area.h"
#include "sound/audiotype.h"
#include "profile/creditsstats.h"

#include <memory>
#include <vector>

namespace Velkor {

struct GameContext;
class Section;
class CollectorSection;

// The credits: pages shown one at a time, each after 2 s of black fading in, held 4 s and
// fading out, the last one staying. From the title they end on the game's logo and ok,
// cancel or start goes back to the title at any time; after the game they end on the
// statistics, and only once those have scrolled through does a confirmation lead on to
// the ending.
class CreditsArea : public Area {
public:
  CreditsArea(GameContext* context, bool ending, const CreditsStats& stats);
  ~CreditsArea() override;

  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;

  bool ending() const { return ending_; }
  const CreditsStats& stats() const { return stats_; }
  // 0 dark, 1 fading in, 2 shown, 3 fading out.
  int state() const { return state_; }
  size_t sectionIndex() const { return index_; }
  size_t sectionCount() const { return sections_.size(); }
  float fade() const { return fade_; }
  bool skippable() const { return skippable_; }
  Section* section(size_t i) const { return sections_[i].get(); }

private:
  int state_ = 0;
  GameContext* context_;
  AudioType::Type music_;
  bool ending_;
  bool skippable_;
  size_t index_ = 0;
  double clock_ = 0.0;
  float fade_ = 0.0f;
  float speed_ = 1.5f;
  float showTime_ = 4.0f;
  float delay_ = 2.0f;
  CreditsStats stats_;
  std::vector<std::unique_ptr<Section>> sections_;
};

} // namespace Velkor
