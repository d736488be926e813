/*
 * Plays the death screen as a step machine driven by frame time and works out how much gold the
 * player loses. Each advance ticks the timers, lets step place the coin and text for the current
 * state, then draws them. The penalty level is read once at construction, but the penalty is
 * worked out from the profile's gold every frame. Ok or Start jumps to the fade, and the gold is
 * still taken after it.
 */
#include "game/gameoverstage.h"

#include "core/aggregatetimer.h"
#include "core/eventaggregator.h"
#include "core/events.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "frontend/frontendmath.h"
#include "resources/playerkeys.h"
#include "profile/hints.h"
#include "profile/profile.h"
#include "profile/profilenumbers.h"
#include "render/animation.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"

#include <cstdio>

namespace Velkor {

namespace {

constexpr int AMOUNT_TIMER = 1;
const std::string PENALTY_LEVEL = "ouro_level";

// The numbers are not in running order: FADE (6) leads to CONTINUE (4) and then DONE (7). Compare
// single states, never ranges.
enum Step : int { AMOUNT = 0, SLIDE_IN = 1, HOLD = 2, SLIDE_BACK = 3, CONTINUE = 4, RESULT = 5, FADE = 6, DONE = 7 };

std::string Decimal(long long value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%lld", value);
  return buffer;
}

// Half a second of smootherstep over twice the clock.
float Ease(double clock) { return static_cast<float>(FrontEnd::Smootherstep(2.0 * clock)); }

} // namespace

// Fractions are cut off, so 3.9 gives 3. Both bounds are tested before the cast because converting
// a double that int cannot hold is undefined.
int ClampPenaltyLevel(double level) {
  if (!(level > 0.0)) return 0; // NaN too
  if (level >= 10.0) return 10;
  return static_cast<int>(level);
}

// A higher level costs less: level 0 takes 10 percent, level 10 nothing. With 57 gold at level 4
// the share is 0.06 and the product 3.42, which the cast cuts to a loss of 3.
unsigned GoldLoss(unsigned gold, int penaltyLevel) {
  const int level = penaltyLevel < 0 ? 0 : (penaltyLevel > 10 ? 10 : penaltyLevel);
  // Single precision, as the share has always been taken: for every gold amount up to the
  // cap it gives the exact integer result.
  const float share = static_cast<float>(10 - level) / 100.0f;
  return static_cast<unsigned>(share * static_cast<float>(gold));
}

GoldPenalty ComputeGoldPenalty(unsigned gold, int penaltyLevel) {
  const int level = penaltyLevel < 0 ? 0 : (penaltyLevel > 10 ? 10 : penaltyLevel);
  GoldPenalty penalty;
  penalty.loss = GoldLoss(gold, level);
  penalty.amount = Decimal(gold);
  penalty.remainder = Decimal(static_cast<long long>(gold) - penalty.loss);
  // Under 10 gold even the full 10 percent is less than one coin, so the loss is 0 and the text
  // says 0%.
  const std::string percent = gold > 9 ? Decimal(10 - level) + "%" : "0%";
  penalty.equation = penalty.amount + " - " + percent + " = " + penalty.remainder;
  return penalty;
}

struct GameOverStageImpl {
  GameOverStageImpl(GameContext* context, Profile* profile)
      : context(context), profile(profile), amount(context, Keys::Glyph::DEFAULT_FONT),
        hint(context, ProfileNumbersOf(profile), Keys::Glyph::SMALL_GUI_FONT) {}

  int state = AMOUNT;
  GameContext* context;
  Profile* profile;
  std::unique_ptr<Surface> coin;
  Text amount;
  Text hint;
  AggregateTimer timers;
  double clock = 0.0;
  int penaltyLevel = 0;
  std::unique_ptr<Hints> hints;

  void placeCoin(float x) { coin->translateGrid(x, 0.25f, 1.0f); }
  void writeAmount(const std::string& text, float x) { amount.write(text, x, 0.0f, 1.0f); }

  void step(double dt) {
    const GoldPenalty penalty = ComputeGoldPenalty(profile->gold(), penaltyLevel);
    const float n = static_cast<float>(penalty.amount.size());
    const float length = static_cast<float>(penalty.equation.size());
    // Positions follow from character counts. For "57 - 6% = 54" the amount has 2 characters and
    // the equation 12, so home is 1.0 and coinHome -0.5; the full slide of 0.25 * 12 = 3 puts them
    // at -2.0 and -3.5.
    const float home = 0.25f * n + 0.5f;
    const float coinHome = 0.25f * n - 1.0f;
    switch (state) {
    case AMOUNT:
      placeCoin(coinHome);
      writeAmount(penalty.amount, home);
      break;
    case SLIDE_IN: {
      clock += dt;
      float e = Ease(clock);
      if (e >= 1.0f) {
        // Held at 1 so that the slide ends exactly where HOLD writes the equation.
        e = 1.0f;
        state = HOLD;
        clock = 0.0;
        // What the player now reads, for anyone checking the screen from the log.
        Log::Write(Log::debug, "Game over: the screen shows " + penalty.equation);
      }
      const float shift = 0.25f * length * e;
      writeAmount(penalty.equation, home - shift);
      placeCoin(coinHome - shift);
      break;
    }
    case HOLD:
      writeAmount(penalty.equation, home - 0.25f * length);
      clock += dt;
      if (clock >= 1.0) {
        context->audio->playSoundFx(Sounds::GOLD_LOOT, 1.0f, true);
        clock = 0.0;
        state = SLIDE_BACK;
      }
      break;
    case SLIDE_BACK: {
      clock += dt;
      float e = 1.0f - Ease(clock);
      if (e <= 0.0f) {
        clock = 0.0;
        state = RESULT;
        e = 0.0f;
      }
      placeCoin(coinHome - 0.25f * length * e);
      // At e = 1 the remainder stands where it was in the equation, counting half a unit per
      // character: in the 12-character example that is -2.0 + 10 * 0.5 = 3.0, the same as 1.0 +
      // 0.25 * (12 - 4). It then slides to home.
      writeAmount(penalty.remainder,
                  home + 0.25f * (length - 2.0f * static_cast<float>(penalty.remainder.size())) * e);
      break;
    }
    case RESULT:
      clock += dt;
      if (clock >= 5.0) {
        clock = 0.0;
        state = FADE;
      }
      break;
    case FADE:
      // Tested before adding so that clock, which is also the fade strength sent below, never
      // passes 1.
      if (clock + dt >= 1.0) {
        clock = 1.0;
        state = CONTINUE;
      } else {
        clock += dt;
      }
      context->renderer->setShaderParam("greenContrast", 0.01f);
      context->renderer->setShaderParam("fadeContrast", static_cast<float>(clock));
      break;
    case CONTINUE:
      clock += dt;
      if (clock >= 0.5) {
        // The loss goes on the profile before StartGame is published, because GameState answers
        // that event by loading the slot anew. DONE then keeps later frames from charging again.
        profile->reduceGold(penalty.loss);
        context->events->publish(Event::StartGame{static_cast<int>(profile->profileNumber())});
        clock = 0.0;
        state = DONE;
      }
      break;
    default: break;
    }
  }
};

GameOverStage::GameOverStage(GameContext* context, Profile* profile)
    : impl_(std::make_unique<GameOverStageImpl>(context, profile)) {
  GameOverStageImpl& s = *impl_;
  s.penaltyLevel = ClampPenaltyLevel(profile->getNumber(PENALTY_LEVEL));
  s.hints = std::make_unique<Hints>(profile, context);
  s.coin.reset(FrontEnd::MakeSurface(context, Keys::Hud::HUD_ELEMS));
  FrontEnd::ScaleToOneFrame(s.coin.get());
  s.coin->translateGrid(0.0f, 0.0f, 0.0f);
  if (s.coin->animation) s.coin->animation->setTrack("coin", false, true, false);
  context->renderer->setShaderParam("greenContrast", 0.0f);
  context->renderer->setShaderParam("fadeContrast", 0.0f);
  s.timers.registerAndStart(AMOUNT_TIMER, 0.5, [this] { impl_->state = SLIDE_IN; });
  s.hint.maxWidth(20.0f);
  s.hint.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
  s.hint.style().color = Color(190, 190, 190);
  s.hint.write(s.hints->get(), 0.0f, -5.0f, 1.0f, 2.0f);
}

GameOverStage::~GameOverStage() = default;

void GameOverStage::advance(double dt) {
  GameOverStageImpl& s = *impl_;
  s.timers.reduceTick(dt);
  s.step(dt);
  s.context->renderer->draw(s.coin.get(), dt);
  s.amount.update(dt);
  s.hint.update(dt);
}

// Empty because advance has already drawn the coin and both texts.
void GameOverStage::render() {}

void GameOverStage::guiActionKeyPressed(GuiAction action) {
  GameOverStageImpl& s = *impl_;
  // Once faded out, the gold is as good as taken: nothing starts the fade again.
  if (s.state == FADE || s.state == CONTINUE || s.state == DONE) return;
  if (action != GuiAction::Ok && action != GuiAction::Start) return;
  // The fade strength is read from clock, so time left over from another step would start it
  // partly dark.
  s.clock = 0.0;
  // A press in the first half second finds this timer still running; firing later, it would pull
  // the state from FADE back to SLIDE_IN.
  s.timers.disable(AMOUNT_TIMER);
  s.state = FADE;
}

int GameOverStage::state() const { return impl_->state; }
std::string GameOverStage::amountText() const { return impl_->amount.toString(); }
std::string GameOverStage::hintText() const { return impl_->hint.toString(); }

} // namespace Velkor
