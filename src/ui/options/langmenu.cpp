/*
 * Lists the languages that i18n reports and switches to the one picked with ok. Row i, codes_[i]
 * and the i-th language belong together, so a row's index is all that choose() needs. It changes
 * the language first, then the stored parameters and the row colours, and publishes the event
 * last, when a handler finds all of them up to date.
 */
#include "ui/options/langmenu.h"

#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "core/userdata.h"
#include "render/color.h"
#include "resources/i18n.h"

namespace Velkor::UI {

namespace {

constexpr float ROW_HEIGHT = 1.0f;

std::vector<std::string> Codes(const std::vector<Intl::LangEntry>& languages) {
  std::vector<std::string> codes;
  for (const Intl::LangEntry& language : languages) codes.push_back(language.code);
  return codes;
}

} // namespace

// The frame height is computed from codes_, which is declared before frame_ and therefore filled
// first; 4 languages give a height of 7.
LangMenu::LangMenu(GameContext* context, bool inGame)
    : store_(UserData::Path()), settings_(store_.createWritableSettings()), context_(context),
      codes_(Codes(context->i18n->languages())),
      frame_(context, inGame, -6.0f, 3.25f, 13, static_cast<int>(codes_.size()) + 3),
      title_(context, "main-menu.options.language.title", 2.0f) {
  const std::vector<Intl::LangEntry> languages = context->i18n->languages();
  for (size_t i = 0; i < languages.size(); ++i) {
    auto row = std::make_unique<LabelListItem>(context, languages[i].name, ROW_HEIGHT);
    row->setColor(languages[i].code == context->i18n->lang() ? Color::MenuRed : Color::White);
    row->onSelect([this, i] { choose(i); });
    // The list gets a plain pointer while rows_ owns the row. Moving the unique_ptr does not move
    // the row, so the pointer stays valid.
    list_.add(row.get());
    rows_.push_back(std::move(row));
  }
}

LangMenu::~LangMenu() = default;

void LangMenu::update(double dt) {
  frame_.update(dt);
  title_.update(dt);
  list_.update(dt);
}

void LangMenu::actionKeyPressed(GuiAction action) {
  if (action == GuiAction::Cancel)
    disposed_ = true;
  else
    list_.actionKeyPressed(action);
}

void LangMenu::actionKeyReleased(GuiAction action) { list_.actionKeyReleased(action); }

void LangMenu::updateTexts() { updateTitle(); }

bool LangMenu::isBlocking() const { return false; }

bool LangMenu::isDisposed() const { return disposed_; }

void LangMenu::updateTitle() { title_.updateText(); }

// The title follows when the owner handles the event and translates its pages.
void LangMenu::choose(size_t row) {
  I18n& i18n = *context_->i18n;
  i18n.lang(codes_[row]);
  Config::GameplayParams params = settings_->gameplayParams();
  // Read back from i18n rather than taken from codes_, so what is stored is the language i18n
  // reports after the switch.
  params.Lang = i18n.lang();
  settings_->saveGameplayParams(params);
  for (auto& each : rows_) each->setColor(Color::White);
  rows_[row]->setColor(Color::MenuRed);
  context_->events->publish(Event::LanguageChanged{});
}

} // namespace Velkor::UI
