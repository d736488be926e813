#pragma once

#include "core/aggregatetimer.h"
#include "profile/questlog.h"
#include "render/color.h"
#include "render/text.h"
#include "ui/element.h"
#include "ui/hud/objectiveelement.h"
#include "ui/selector.h"

#include <string>

namespace Velkor {

class Profile;
struct GameContext;

namespace UI {

// One quest in the quest log's list: its title, in the row's not-seen colour until the
// row has stayed selected for SEEN_SECONDS, and, while selected, blinking brackets and
// the quest's detail pane.
class QuestLogItemElement : public ListItemElement {
public:
  static constexpr double SEEN_SECONDS = 0.35;

  QuestLogItemElement(GameContext* context, const Quests::UnlockedQuest& quest, Profile* profile,
                      const Color& seenColour, const Color& notSeenColour);
  ~QuestLogItemElement() override;
  // The seen countdown refers to this object.
  QuestLogItemElement(const QuestLogItemElement&) = delete;
  QuestLogItemElement& operator=(const QuestLogItemElement&) = delete;

  void update(double dt) override;
  void actionKeyPressed(GuiAction) override {}
  void actionKeyReleased(GuiAction) override {}
  Vector2 gridPosition() const override { return Vector2(x_, y_); }
  void setGridPosition(float x, float y) override;
  float gridHeight() override { return 0.75f; }
  void setSelected(bool selected) override;

  const std::string& questId() const { return quest_.id; }
  bool isSelected() const { return selected_; }
  const Text& title() const { return title_; }
  const ObjectiveElement& objectives() const { return objectives_; }

private:
  void colourTitle();

  GameContext* context_;
  Quests::UnlockedQuest quest_;
  Profile* profile_;
  Text title_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  bool selected_ = false;
  ObjectiveElement objectives_;
  Selector selector_;
  Color seenColour_;
  Color notSeenColour_;
  AggregateTimer timers_;
};

} // namespace UI
} // namespace Velkor
