#pragma once

#include "ui/element.h"

#include <memory>
#include <string>

namespace Velkor {

class Profile;
struct GameContext;

namespace UI {

class QuestLogItemElement;
class ScrollableListElement;
struct QuestLogElementImpl;

// The in-game menu's quest log: the active or the completed quests of the profile in a
// scrolling list on the left, the selected quest's description and objectives on the
// right. generic_2 switches the list. A quest is drawn in the highlight colour until its
// row has stayed selected for a moment; that mark is kept in the profile.
class QuestLogElement : public CarouselItemElement {
public:
  enum Mode : int { ACTIVE = 0, COMPLETED = 1 };

  // Reads "quests.json" of the working folder; a file that is missing or cannot be read
  // throws an EngineException naming it.
  QuestLogElement(GameContext* context, Profile* profile);
  ~QuestLogElement() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  // Both headings in the new language, and the rows again.
  void updateTexts() override;
  bool canHide() override { return true; }
  bool hasFocus() const override { return false; }
  // The two window frames only.
  void updateStatic(double dt) override;
  void setTransformation(const Vector2& v) override;
  void setTransformationOffset(const Vector2& v) override;

  // Rebuilds the rows of the current list, the first selected; the menu calls it as it opens.
  void refresh();

  int mode() const;
  const ScrollableListElement& list() const;
  // The scroll bar is drawn this frame.
  bool showsScrollBar() const;
  QuestLogItemElement* row(size_t index) const;

private:
  std::unique_ptr<QuestLogElementImpl> impl_;
};

} // namespace UI
} // namespace Velkor
