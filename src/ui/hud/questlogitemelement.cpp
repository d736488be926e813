/*
 * Draws one quest's title and, while the row is selected, the selector and the detail pane.
 * Selecting the row starts a countdown and deselecting stops it; when it runs out, the quest is
 * marked in the profile and the title is coloured again from that mark. The position stored by
 * setGridPosition() also places the selector.
 */
#include "ui/hud/questlogitemelement.h"

#include "core/gamecontext.h"
#include "profile/profile.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"

namespace Velkor::UI {

namespace {
constexpr int SEEN_TIMER = 0;
constexpr float DEPTH = 1.1f;
} // namespace

QuestLogItemElement::QuestLogItemElement(GameContext* context, const Quests::UnlockedQuest& quest, Profile* profile,
                                         const Color& seenColour, const Color& notSeenColour)
    : context_(context),
      quest_(quest),
      profile_(profile),
      title_(context, Keys::Glyph::SMALL_GUI_FONT),
      objectives_(context, quest.desc, quest.objectives, quest.args, profile),
      selector_(context),
      seenColour_(seenColour),
      notSeenColour_(notSeenColour) {
  colourTitle();
  title_.write(context->i18n->t(quest_.title, quest_.args), 0.0f, 0.0f, DEPTH);
  // Runs out only while the row stays selected: a break stops it.
  timers_.registerTimer(SEEN_TIMER, SEEN_SECONDS, [this] {
    if (!selected_) return;
    profile_->markQuestInLog(quest_.id);
    colourTitle();
  });
}

QuestLogItemElement::~QuestLogItemElement() = default;

void QuestLogItemElement::colourTitle() {
  title_.style().color = profile_->questSeen(quest_.id) ? seenColour_ : notSeenColour_;
}

void QuestLogItemElement::setGridPosition(float x, float y) {
  x_ = x;
  y_ = y;
  title_.translateGrid(x, y);
}

void QuestLogItemElement::setSelected(bool selected) {
  selected_ = selected;
  // Selecting a row again leaves a running countdown alone; restarting it on each call could keep
  // it from ever running out.
  if (selected && !timers_.isRunning(SEEN_TIMER))
    timers_.restart(SEEN_TIMER);
  else if (!selected)
    timers_.disable(SEEN_TIMER);
}

void QuestLogItemElement::update(double dt) {
  timers_.reduceTick(dt);
  title_.update(dt);
  if (!selected_) return;
  selector_.advance(dt);
  // The width follows the title: a length of 10 gives 10 * 0.3 + 0.375 = 3.375.
  selector_.render(x_ - 0.75f, y_ + 0.375f, DEPTH, static_cast<float>(title_.length()) * 0.3f + 0.375f);
  objectives_.update(dt);
}

} // namespace Velkor::UI
