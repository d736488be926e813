/*
 * Shows either the active or the completed quests, with one row element for each quest of the
 * chosen list. The list widget works on raw pointers to rows that the implementation owns, so the
 * two have to be emptied in the right order. The key that switches lists only sets a flag, and the
 * next update flips the mode and rebuilds before it draws; other actions go straight to the list.
 * The log is asked for its quests at each rebuild and not in between.
 */
#include "ui/hud/questlogelement.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "profile/profile.h"
#include "profile/questlog.h"
#include "render/color.h"
#include "render/inputoverlay.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/hud/questlogitemelement.h"
#include "resources/screenkeys.h"
#include "ui/scrollablelistelement.h"
#include "ui/verticalscrollbar.h"
#include "ui/winbgelement.h"

#include <exception>
#include <vector>

namespace Velkor::UI {

namespace {

// The palette's white, lighter blue, light green, light yellow and light grey, spelled out:
// the palette's own constants may not be made yet when these are.
const Color ACTIVE_QUEST_COLOR{255, 255, 255};
const Color ACTIVE_QUEST_COLOR_NOT_SEEN{60, 188, 252};
const Color COMPLETED_QUEST_COLOR{88, 216, 84};
const Color COMPLETED_QUEST_COLOR_NOT_SEEN{248, 216, 120};
const Color HEADER_COLOR{124, 124, 124};
constexpr int VISIBLE_ROWS = 12;
constexpr float ROW_HEIGHT = 0.75f;
constexpr float HEADER_X = -9.0f;
constexpr float HEADER_Y = 4.75f;

// Runs in the member initialiser list, so a file that cannot be read stops the construction of the
// whole element.
Quests::QuestLog ReadLog(Profile* profile) {
  try {
    return Quests::QuestLog(profile, ProfileConst::QUEST_FILE);
  } catch (const std::exception& e) {
    throw EngineException("Cannot read the quest file " + ProfileConst::QUEST_FILE + ": " + e.what());
  }
}

} // namespace

struct QuestLogElementImpl {
  int mode = QuestLogElement::ACTIVE;
  bool toggleRequested = false;
  GameContext* context;
  WinBgElement listWindow;
  WinBgElement detailWindow;
  // Declared before list, which is given its address and so must not outlive it.
  VerticalScrollBar scrollBar;
  Quests::QuestLog log;
  Text completedHeader;
  Text activeHeader;
  Text buttonHint;
  ScrollableListElement list;
  std::vector<std::unique_ptr<QuestLogItemElement>> rows;
  Profile* profile;

  QuestLogElementImpl(GameContext* context, Profile* profile)
      : context(context),
        listWindow(context, -10.0f, 6.0f, 1.0f, 9, 13, BORDER),
        detailWindow(context, 0.0f, 6.0f, 1.0f, 11, 13, BORDER),
        scrollBar(context, 8),
        log(ReadLog(profile)),
        completedHeader(context, Keys::Glyph::SMALL_GUI_FONT),
        activeHeader(context, Keys::Glyph::SMALL_GUI_FONT),
        buttonHint(context, Keys::Glyph::SMALL_GUI_FONT),
        list(-9.0f, 3.75f, VISIBLE_ROWS, &scrollBar, ROW_HEIGHT),
        profile(profile) {
    scrollBar.setGridPosition(-2.25f, 3.75f);
    list.autoShow(true);
  }

  // Members are destroyed in reverse order, so rows goes before list. Clearing the list first
  // keeps it from holding pointers to destroyed rows.
  ~QuestLogElementImpl() { list.clear(); }

  // New rows start with new timers, so a rebuild also drops a seen countdown that is under way.
  void rebuild() {
    const std::vector<Quests::UnlockedQuest> quests =
        mode == QuestLogElement::ACTIVE ? log.activeQuests() : log.completedQuests();
    // The list has to let go of its pointers before rows.clear() frees the elements behind them.
    list.clear();
    rows.clear();
    const bool active = mode == QuestLogElement::ACTIVE;
    for (const Quests::UnlockedQuest& quest : quests) {
      rows.push_back(std::make_unique<QuestLogItemElement>(
          context, quest, profile, active ? ACTIVE_QUEST_COLOR : COMPLETED_QUEST_COLOR,
          active ? ACTIVE_QUEST_COLOR_NOT_SEEN : COMPLETED_QUEST_COLOR_NOT_SEEN));
      // Growing the vector moves only the unique_ptrs and not the elements, so this pointer stays
      // good until the next rebuild.
      list.add(rows.back().get());
    }
  }

  void writeHeaders() {
    completedHeader.write("~ " + context->i18n->t("quest.completed_header-1") + " ~", HEADER_X, HEADER_Y, 1.0f);
    completedHeader.style().color = HEADER_COLOR;
    activeHeader.write("~ " + context->i18n->t("quest.active_header-1") + " ~", HEADER_X, HEADER_Y, 1.0f);
    activeHeader.style().color = HEADER_COLOR;
  }

  void update(double dt) {
    // Two presses before the same update count as one switch, since the flag can only be set and
    // not counted.
    if (toggleRequested) {
      // Swaps the modes only because ACTIVE is 0 and COMPLETED is 1; a third mode would need
      // another way.
      mode = 1 - mode;
      rebuild();
      toggleRequested = false;
    }
    const I18n::Values button = {{"button", "{gui: generic_2}"}};
    // The hint names the list that the button leads to, while the heading names the one on show.
    if (mode == QuestLogElement::ACTIVE) {
      buttonHint.write(context->i18n->t("quest.completed_quest_button-1", button), 0.0f, 0.0f, 1.1f);
      activeHeader.update(dt);
    } else {
      buttonHint.write(context->i18n->t("quest.active_quest_button-1", button), 0.0f, 0.0f, 1.1f);
      completedHeader.update(dt);
    }
    buttonHint.translateGrid(-9.0f, -6.0f);
    buttonHint.update(0.0);
    detailWindow.update(dt);
    listWindow.update(dt);
    list.update(dt);
  }
};

QuestLogElement::QuestLogElement(GameContext* context, Profile* profile)
    : impl_(std::make_unique<QuestLogElementImpl>(context, profile)) {
  impl_->writeHeaders();
  impl_->rebuild();
}

QuestLogElement::~QuestLogElement() = default;

void QuestLogElement::update(double dt) { impl_->update(dt); }

void QuestLogElement::actionKeyPressed(GuiAction action) {
  if (action == GuiAction::Generic2)
    impl_->toggleRequested = true;
  else
    impl_->list.actionKeyPressed(action);
}

void QuestLogElement::actionKeyReleased(GuiAction action) { impl_->list.actionKeyReleased(action); }

// Rows translate their titles and details when they are constructed, so a new language needs new
// rows as well as new headings.
void QuestLogElement::updateTexts() {
  impl_->writeHeaders();
  impl_->rebuild();
}

void QuestLogElement::updateStatic(double dt) {
  impl_->listWindow.update(dt);
  impl_->detailWindow.update(dt);
}

// Moves the same two frames that updateStatic() draws; the rows, headings and hint keep their
// places.
void QuestLogElement::setTransformation(const Vector2& v) {
  impl_->listWindow.translate(-v.x, -v.y);
  impl_->detailWindow.translate(-v.x, -v.y);
}

void QuestLogElement::setTransformationOffset(const Vector2& v) {
  impl_->listWindow.translateOffset(-v.x, -v.y);
  impl_->detailWindow.translateOffset(-v.x, -v.y);
}

void QuestLogElement::refresh() { impl_->rebuild(); }

int QuestLogElement::mode() const { return impl_->mode; }

const ScrollableListElement& QuestLogElement::list() const { return impl_->list; }

bool QuestLogElement::showsScrollBar() const { return impl_->list.progressWillUpdate(); }

// Null for an index past the last row. The pointer is borrowed and dies with the next rebuild.
QuestLogItemElement* QuestLogElement::row(size_t index) const {
  return index < impl_->rows.size() ? impl_->rows[index].get() : nullptr;
}

} // namespace Velkor::UI
