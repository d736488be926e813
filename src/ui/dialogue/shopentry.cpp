/*
 * Puts the vendor's greeting together from a speech window, the player's portrait and the entry
 * menu. The constructor lays out the text once, and each update types the speech on and draws the
 * parts in a fixed order. Keys go to the menu alone, and the choice leaves through the handler set
 * with onSelection(), so that handler must be set before a choice can have an effect.
 */
#include "ui/dialogue/shopentry.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"
#include "ui/dialogue/entrylist.h"
#include "ui/dialogue/helpline.h"
#include "ui/dialogue/portrait.h"
#include "ui/dialogue/speechwindow.h"
#include "ui/dialogue/tradingplayer.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {
// Used for both portraits; it lies between the speech window's depth of 0.9999 and the depth of 1
// at which the speech text is written.
constexpr float PORTRAIT_DEPTH = 0.99999f;
constexpr float TEXT_X = -4.5f;
constexpr float LINE_Y = 3.0f;
} // namespace

struct ShopEntryImpl {
  GameContext* context;
  TradingPlayer* player;
  SpeechWindow box;
  EntryList entries;
  PlayerPortrait playerPortrait;

  // Needs a player that is not null, because its profile is read here for the portrait.
  ShopEntryImpl(GameContext* context_, TradingPlayer* player_,
                const std::unordered_map<std::string, IO::ActorDetails>& actors,
                const std::vector<IO::DialogPiece>& pieces)
      : context(context_),
        player(player_),
        box(context_, actors, pieces, 5.0f, 10, 4.5f, PORTRAIT_DEPTH),
        entries(context_),
        playerPortrait(context_, player_->getProfile(), SpeechWindow::PORTRAIT_X, -0.5f, PORTRAIT_DEPTH) {}
};

ShopEntry::ShopEntry(GameContext* context, TradingPlayer* player,
                     const std::unordered_map<std::string, IO::ActorDetails>& actors,
                     const std::vector<IO::DialogPiece>& pieces)
    : impl_(std::make_unique<ShopEntryImpl>(context, player, actors, pieces)) {
  ShopEntryImpl& e = *impl_;
  if (context->audio != nullptr) context->audio->playSoundFx(Sounds::OPEN_CLOSE, 1.0f, true);
  // One write is enough because nothing here moves the speech to another line. With LINE_Y at 3
  // the speaker's name lands at y 4, one cell above the line. Unlike audio, i18n must be set.
  e.box.write(TEXT_X, LINE_Y,
              ButtonHints(*context->i18n, "ui.help_buttons.select", "{gui: ok}", "ui.help_buttons.exit",
                          "{gui: cancel}"));
}

ShopEntry::~ShopEntry() = default;

void ShopEntry::update(double dt) {
  ShopEntryImpl& e = *impl_;
  e.box.update(dt);
  e.playerPortrait.render();
  e.entries.update(dt);
}

void ShopEntry::actionKeyPressed(GuiAction action) { impl_->entries.actionKeyPressed(action); }

void ShopEntry::actionKeyReleased(GuiAction action) { impl_->entries.actionKeyReleased(action); }

void ShopEntry::onSelection(std::function<void(unsigned)> handler) { impl_->entries.onSelection(std::move(handler)); }

} // namespace Velkor::UI
