/*
 * Builds a menu row for each travel destination and acts on the chosen one. A key press goes to
 * the list, the selected row calls back into select, and select uses the list's index to find the
 * destination, so rows and destinations must stay in the same order. The lock is read from the
 * profile twice, for the label when the menu is built and again on selection. Travelling and
 * cancelling both set the disposed flag, which stops later presses.
 */
#include "ui/dialogue/portalguielement.h"

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "profile/profile.h"
#include "render/color.h"
#include "render/inputoverlay.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
#include "ui/dialogue/helpline.h"
#include "ui/dialogue/tradingplayer.h"
#include "ui/labellistitem.h"
#include "resources/screenkeys.h"
#include "ui/scrollablelistelement.h"
#include "ui/verticalscrollbar.h"
#include "ui/winbgelement.h"

#include <cctype>
#include <list>
#include <unordered_map>

namespace Velkor::UI {

namespace {

// Portal names as the scripts write them (case and blanks count), to their areas' names.
const std::unordered_map<std::string, std::string> portalKeys = {
    {"Zuzavuva Zevaz", "area.town-1"},
    {"duskspire", "area.duskspire"},
    {"Shade Forest", "area.shade"},
    {"Lower Shade Forest", "area.lower-shade"},
    {"Poison Pavilion", "area.poison"},
    {"Necromancer's Den", "area.necromancer"},
    {"Graveyard", "area.graveyard"},
    {"Bone Church", "area.bone-church"},
    {"Brightwind", "area.djungle"},
    {"blue haven", "area.blue-haven"},
    {"Sunken Temple", "area.sunken"},
    {"Vozadider", "area.vozadider"},
    {"icepeak mountain", "area.icepeak"},
    {"icepeak castle", "area.icepeak-castle"},
    {"The Sewers", "area.sewers"},
    {"Inner sanctum", "area.inner-sanctum"},
};

const std::string LOCKED_LABEL = "~ ??? ~";
const Color LOCKED_COLOUR(188, 188, 188);
constexpr float ROW_HEIGHT = 1.5f;
constexpr int VISIBLE_ROWS = 5;

// Changes single bytes. The cast to unsigned char is needed because toupper is undefined for most
// negative values, which a plain char can hold for letters beyond ASCII.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

} // namespace

struct PortalGuiElementImpl {
  GameContext* ctx;
  TradingPlayer* player;
  // Declared before the list, which is given its address, so it is built earlier and destroyed
  // later than the list.
  VerticalScrollBar scrollBar;
  std::vector<PortalGuiData> destinations;
  WinBgElement window;
  Text title;
  Text helpText;
  ScrollableListElement list;
  // A std::list because the scroll list is given a pointer to each row: a vector would relocate
  // its rows as it grows and leave those pointers dangling.
  std::list<LabelListItem> rows;
  bool disposed = false;

  PortalGuiElementImpl(GameContext* context, TradingPlayer* player_, std::vector<PortalGuiData> destinations_)
      : ctx(context),
        player(player_),
        scrollBar(context, 6),
        destinations(std::move(destinations_)),
        window(context, -7.0f, 6.0f, 0.999f, 15, 12, BORDER),
        title(context, Keys::Glyph::DEFAULT_FONT),
        helpText(context, Keys::Glyph::DEFAULT_FONT),
        list(0.0f, 2.25f, VISIBLE_ROWS, &scrollBar, ROW_HEIGHT) {
    scrollBar.setGridPosition(-5.0f, 2.35f);
  }

  void play(AudioType::Type sound) const {
    if (ctx->audio != nullptr) ctx->audio->playSoundFx(sound, 1.0f, true);
  }

  bool unlocked(const PortalGuiData& destination) const {
    return player->getProfile()->portalUnlocked(destination.name);
  }

  void select() {
    // The index test also covers an empty menu, where no index is valid.
    if (disposed || list.index() >= destinations.size()) return;
    const PortalGuiData& chosen = destinations[list.index()];
    if (!unlocked(chosen)) {
      play(Sounds::REFUSED);
      return;
    }
    if (ctx->audio != nullptr) ctx->audio->stopBackgroundMusic();
    play(Sounds::CONFIRM);
    Scripting::HeldTable held;
    held.emplace("name", Scripting::CreateLuaString(chosen.name));
    held.emplace("level", Scripting::CreateLuaString(chosen.level));
    // Frees the table when select returns, while the event holds only a bare pointer, so listeners
    // must be done with it by then.
    const std::unique_ptr<Scripting::LuaMember> data(Scripting::AdoptTable(std::move(held)));
    // Set before publishing, so that code run by the event already finds the menu closed.
    disposed = true;
    ctx->events->publish(Event::ScriptEvent{"portal-travel", data.get()});
  }
};

// The pointer leads into the constant table and stays valid while the program runs. The match is
// exact: "duskspire" is found, "Duskspire" gives null.
const std::string* PortalGuiElement::AreaKey(const std::string& portal) {
  const auto found = portalKeys.find(portal);
  return found != portalKeys.end() ? &found->second : nullptr;
}

PortalGuiElement::PortalGuiElement(GameContext* context, TradingPlayer* player, std::vector<PortalGuiData> destinations)
    : impl_(std::make_unique<PortalGuiElementImpl>(context, player, std::move(destinations))) {
  PortalGuiElementImpl& p = *impl_;
  for (const PortalGuiData& destination : p.destinations) {
    // Looked up for locked portals too, so an unknown name throws here even if its label would
    // have been hidden.
    std::string label = context->i18n->t(portalKeys.at(destination.name));
    const bool locked = !p.unlocked(destination);
    if (locked) label = LOCKED_LABEL;
    label = Upper(label);
    LabelListItem& row = p.rows.emplace_back(context, label, ROW_HEIGHT);
    if (locked) row.setColor(LOCKED_COLOUR);
    // The label is copied because it is local to this pass of the loop; p can be held by reference
    // since the implementation owns the rows and stays in place on the heap.
    row.onSelect([&p, label] {
      Log::Write(Log::info, "Selected portal: " + label);
      p.select();
    });
    p.list.add(&row);
  }
  p.title.style().color = Color::LightBlue;
  p.title.write("~ " + context->i18n->t("portal.select_destination") + " ~", 0.0f, 4.5f, 1.0f);
  p.title.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
  WriteHelpLine(p.helpText,
                ButtonHints(*context->i18n, "portal.help_button_1", "{gui:ok}", "portal.help_button_2", "{gui:cancel}"));
}

PortalGuiElement::~PortalGuiElement() = default;

void PortalGuiElement::update(double dt) {
  PortalGuiElementImpl& p = *impl_;
  p.window.update(dt);
  p.title.update(dt);
  p.helpText.update(dt);
  p.list.update(dt);
}

void PortalGuiElement::actionKeyPressed(GuiAction action) {
  PortalGuiElementImpl& p = *impl_;
  // A second press in the frame that closed the menu would travel or cancel twice.
  if (p.disposed) return;
  if (action == GuiAction::Cancel) {
    p.player->fsmInput("cancel");
    p.play(Sounds::OPEN_CLOSE);
    p.disposed = true;
    return;
  }
  p.list.actionKeyPressed(action);
}

void PortalGuiElement::actionKeyReleased(GuiAction action) { impl_->list.actionKeyReleased(action); }

bool PortalGuiElement::isDisposed() const { return impl_->disposed; }

} // namespace Velkor::UI
