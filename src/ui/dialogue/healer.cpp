/*
 * Runs the healer's conversation and settles what the player picks. Key presses go straight to the
 * option list, which calls back into choose; choose either refuses, typing another line and
 * leaving the list open, or takes the gold, closes the list and publishes the script event. The
 * list holds the closed state for the whole window: once its flag is set, the next update here
 * plays the closing sound, one time only.
 */
#include "ui/dialogue/healer.h"

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/player/healingbottle.h"
#include "profile/profile.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
#include "ui/dialogue/healerselectionlist.h"
#include "ui/dialogue/helpline.h"
#include "ui/dialogue/portrait.h"
#include "ui/dialogue/speechwindow.h"
#include "ui/dialogue/tradingplayer.h"
#include "resources/screenkeys.h"

#include <cstdint>

namespace Velkor::UI {

namespace {
constexpr float PORTRAIT_DEPTH = 0.99999f;
constexpr float TEXT_X = -4.75f;
constexpr float LINE_Y = 2.0f;
constexpr float HELP_SPACING = 1.5f;
// The lines of the first piece that answer a refused choice.
constexpr int TOO_POOR_LINE = 1;
constexpr int NOTHING_TO_DO_LINE = 2;
} // namespace

struct HealerImpl {
  GameContext* ctx;
  TradingPlayer* player;
  HealerSelectionList list;
  SpeechWindow box;
  PlayerPortrait playerPortrait;
  bool closed = false;

  // The callback captures this, so the object must stay where make_unique built it. It runs on a
  // key press, when the members built after the list exist too.
  HealerImpl(GameContext* context, TradingPlayer* player_,
             const std::unordered_map<std::string, IO::ActorDetails>& actors,
             const std::vector<IO::DialogPiece>& pieces, int pricePerPoint)
      : ctx(context),
        player(player_),
        list(context, player_, pricePerPoint, [this](int points, int price, bool boost) { choose(points, price, boost); }),
        box(context, actors, pieces, 4.0f, 10, 3.5f, PORTRAIT_DEPTH),
        playerPortrait(context, player_->getProfile(), SpeechWindow::PORTRAIT_X, -1.5f, PORTRAIT_DEPTH) {
    box.help.spacing(HELP_SPACING);
  }

  void play(AudioType::Type sound) const {
    if (ctx->audio != nullptr) ctx->audio->playSoundFx(sound, 1.0f, true);
  }

  void write() {
    box.write(TEXT_X, LINE_Y,
              ButtonHints(*ctx->i18n, "ui.help_buttons.select", "{gui: ok}", "ui.help_buttons.exit",
                          "{gui: cancel}"));
  }

  void refuse(int line) {
    play(Sounds::REFUSED);
    box.speech.script().line(line);
    box.speech.restartVoice();
    write();
  }

  void choose(int points, int price, bool boost) {
    const Equippable::HealingBottle bottle(player->itemOwner());
    const bool allFilled = bottle.maxBottles() == bottle.filledBottles();
    const PlayerStats stats = player->stats();
    Profile* profile = player->getProfile();
    // With tempHitPoints at the maximum either choice is refused. Below it, a free heal with no
    // points missing still passes if a bottle is unfilled: 0 points with 2 of 3 bottles filled
    // goes on, with 3 of 3 it is refused.
    if (stats.tempHitPoints >= stats.maxHitPoints || (!boost && points == 0 && allFilled)) {
      refuse(NOTHING_TO_DO_LINE);
    } else if (price < 0 || static_cast<int64_t>(price) > static_cast<int64_t>(profile->gold())) {
      // A price equal to the gold held is accepted: with 18 gold, 18 passes and 19 ends here. The
      // comparison is made in 64 bits, so gold above the range of int does not turn negative.
      refuse(TOO_POOR_LINE);
    } else {
      // The price cannot be negative here, so the cast keeps its value.
      profile->reduceGold(static_cast<unsigned>(price));
      Scripting::HeldTable held;
      held.emplace("points", Scripting::CreateLuaNumber(points));
      held.emplace("boost", Scripting::CreateLuaBoolean(boost));
      // Owns the table while the event carries only a bare pointer to it; a listener must not keep
      // that pointer after choose returns.
      const std::unique_ptr<Scripting::LuaMember> data(Scripting::AdoptTable(std::move(held)));
      list.closeInterface();
      if (ctx->events != nullptr) ctx->events->publish(Event::ScriptEvent{"hm-heal-player", data.get()});
    }
  }
};

Healer::Healer(GameContext* context, TradingPlayer* player,
               const std::unordered_map<std::string, IO::ActorDetails>& actors,
               const std::vector<IO::DialogPiece>& pieces, int pricePerPoint)
    : impl_(std::make_unique<HealerImpl>(context, player, actors, pieces, pricePerPoint)) {
  impl_->play(Sounds::OPEN_CLOSE);
  impl_->write();
}

Healer::~Healer() = default;

void Healer::update(double dt) {
  HealerImpl& h = *impl_;
  h.box.update(dt);
  h.playerPortrait.render();
  h.list.update(dt);
  if (h.list.isDisposed() && !h.closed) {
    h.play(Sounds::OPEN_CLOSE);
    h.closed = true;
  }
}

void Healer::actionKeyPressed(GuiAction action) { impl_->list.actionKeyPressed(action); }

void Healer::actionKeyReleased(GuiAction action) { impl_->list.actionKeyReleased(action); }

bool Healer::isDisposed() const { return impl_->list.isDisposed(); }

} // namespace Velkor::UI
