/*
 * Shows one row per settings page and reports the row taken with ok through a callback. A row's
 * handler turns its index into a TopMenu::Choice, so the order of ROW_KEYS has to match the enum
 * values. The page knows nothing of the pages behind its rows; its owner decides what a choice
 * opens.
 */
#include "ui/options/topmenu.h"

#include "core/gamecontext.h"
#include "resources/i18n.h"
#include "ui/labellistitem.h"
#include "ui/listelement.h"
#include "ui/options/optionspage.h"

#include <array>
#include <string>

namespace Velkor::UI {

namespace {
constexpr float ROW_HEIGHT = 1.0f;
const std::array<std::string, 4> ROW_KEYS = {"main-menu.options.video", "main-menu.options.audio",
                                             "main-menu.options.input", "main-menu.options.language"};
} // namespace

struct TopMenuImpl {
  GameContext* context;
  PageFrame frame;
  ListElement list{0.0f, 0.0f};
  std::array<LabelListItem, 4> rows;
  PageTitle title;
  std::function<void(TopMenu::Choice)> selected;

  TopMenuImpl(GameContext* context_, bool inGame)
      : context(context_), frame(context_, inGame, -6.0f, 3.25f, 13, 8),
        rows{LabelListItem(context_, t(ROW_KEYS[0]), ROW_HEIGHT), LabelListItem(context_, t(ROW_KEYS[1]), ROW_HEIGHT),
             LabelListItem(context_, t(ROW_KEYS[2]), ROW_HEIGHT), LabelListItem(context_, t(ROW_KEYS[3]), ROW_HEIGHT)},
        title(context_, "main-menu.options.title", 2.0f) {
    for (size_t i = 0; i < rows.size(); ++i) {
      // The list gets addresses inside the rows array and the handlers capture this, so the struct
      // must not be moved or copied once built.
      list.add(&rows[i]);
      rows[i].onSelect([this, i] {
        // Index 2, for example, is reported as Input. As long as no callback is set, ok does
        // nothing.
        if (selected) selected(static_cast<TopMenu::Choice>(i));
      });
    }
  }

  // Already called while rows is being initialised, which works because context is declared first.
  std::string t(const std::string& key) const { return context->i18n->t(key); }
};

TopMenu::TopMenu(GameContext* context, bool inGame) : impl_(std::make_unique<TopMenuImpl>(context, inGame)) {}

TopMenu::~TopMenu() = default;

void TopMenu::update(double dt) {
  impl_->frame.update(dt);
  impl_->title.update(dt);
  impl_->list.update(dt);
}

void TopMenu::actionKeyPressed(GuiAction action) { impl_->list.actionKeyPressed(action); }

void TopMenu::actionKeyReleased(GuiAction action) { impl_->list.actionKeyReleased(action); }

void TopMenu::updateTexts() {
  impl_->title.updateText();
  for (size_t i = 0; i < impl_->rows.size(); ++i) impl_->rows[i].updateText(impl_->t(ROW_KEYS[i]));
}

bool TopMenu::isBlocking() const { return true; }

bool TopMenu::isDisposed() const { return true; }

void TopMenu::onSelect(const std::function<void(Choice)>& callback) { impl_->selected = callback; }

void TopMenu::resetUI() { impl_->list.index(0); }

} // namespace Velkor::UI
