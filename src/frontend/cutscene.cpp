#include "frontend/cutscene.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "frontend/frontendmath.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"

#include <utility>

namespace Velkor {

namespace {

// The line's countdowns, in the order they run after start().
constexpr int DELAY_TIMER = 3;
constexpr int FADE_IN_TIMER = 0;
constexpr int HOLD_TIMER = 1;
constexpr int FADE_OUT_TIMER = 2;

// These ids belong to the slide show's own timer set, so they may repeat the numbers of the line's
// timers above.
constexpr int SCROLL_HOLD_TIMER = 0;
constexpr int LAST_SLIDE_TIMER = 1;
constexpr double SCROLL_HOLD_SECONDS = 8.0;
constexpr double LAST_SLIDE_SECONDS = 13.0;
// A full fade between alpha 0 and 1 takes 4 seconds at this rate.
constexpr double SLIDE_FADE_PER_SECOND = 0.25;
// A pan over one slide spacing takes 24.9 / 0.8, about 31 seconds.
constexpr double SCROLL_CELLS_PER_SECOND = 0.8;
// Slides are 25 cells wide and overlap by a tenth of a cell, so the strip reads as one.
constexpr float SLIDE_SPACING = 24.9f;
constexpr float SLIDE_LEFT = -12.0f;
constexpr float SLIDE_TOP = 5.0f;
constexpr const char* SLIDE_PREFIX = "RESOURCES\\CUTSCENE\\CUTSCENE_";
constexpr const char* SLIDE_SUFFIX = "_400X144";
constexpr const char* KEY_PREFIX = "cutscene.book_1-";

// Chains a further callback after the one a line already has.
std::function<void()> Then(std::function<void()> first, std::function<void()> next) {
  // Calling an empty std::function throws, so an empty first callback is left out of the chain.
  if (!first) return next;
  return [first = std::move(first), next = std::move(next)] {
    first();
    next();
  };
}

} // namespace

// FadeableText

FadeableText::FadeableText(GameContext* context, const std::string& text, float depth, double fadeSeconds,
                           double holdSeconds, double delaySeconds, float y)
    : text_(context, Keys::Glyph::DEFAULT_FONT), fadeSeconds_(fadeSeconds) {
  text_.write(text, 0.0f, y, depth, 2.0f);
  text_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
  text_.style().alpha = 0.0f;
  timers_.registerTimer(DELAY_TIMER, delaySeconds);
  timers_.registerTimer(FADE_IN_TIMER, fadeSeconds);
  timers_.registerTimer(HOLD_TIMER, holdSeconds);
  timers_.registerTimer(FADE_OUT_TIMER, fadeSeconds);
  // Each callback sets the next state and starts the next timer: 0 is idle or waiting, 1 fades in,
  // 2 holds, 3 fades out, then 0 again. The callbacks capture this, so a line must stay at its
  // address for as long as it lives.
  timers_.onDone(DELAY_TIMER, [this] {
    state_ = 1;
    timers_.restart(FADE_IN_TIMER);
  });
  timers_.onDone(FADE_IN_TIMER, [this] {
    state_ = 2;
    timers_.restart(HOLD_TIMER);
    if (hold_) hold_();
  });
  timers_.onDone(HOLD_TIMER, [this] {
    state_ = 3;
    timers_.restart(FADE_OUT_TIMER);
  });
  timers_.onDone(FADE_OUT_TIMER, [this] {
    state_ = 0;
    if (done_) done_();
  });
}

// The state stays 0 through the delay, which keeps the line transparent until the delay timer
// fires and sets state 1.
void FadeableText::start() {
  text_.style().alpha = 0.0f;
  state_ = 0;
  timers_.restart(DELAY_TIMER);
}

void FadeableText::render(double dt) {
  // Unclamped: the last step of a fade overshoots a little, and idle sets it straight.
  float& alpha = text_.style().alpha;
  // The alpha moves by the state the frame began with, and the timers tick afterwards. It is the
  // fade timer that ends a fade, not the alpha reached: with a 2 second fade, a step of 0.1
  // seconds adds 0.05.
  switch (state_) {
  case 1: alpha += static_cast<float>(dt / fadeSeconds_); break;
  case 3: alpha -= static_cast<float>(dt / fadeSeconds_); break;
  case 0: alpha = 0.0f; break;
  default: break;
  }
  timers_.reduceTick(dt);
  // An idle line is invisible: laying it out every frame would only cost time.
  if (state_ != 0) text_.update(dt);
}

// Slide

Slide::Slide(GameContext* context, char letter, float x) : context_(context), x_(x) {
  // The letter becomes a string first, because adding a char to the prefix pointer would move the
  // pointer instead of appending. For 'A' the name ends in CUTSCENE_A_400X144.
  surface_.reset(FrontEnd::MakeSurface(context, SLIDE_PREFIX + std::string(1, letter) + SLIDE_SUFFIX));
  FrontEnd::ScaleToOneFrame(surface_.get());
  surface_->translateGrid(0.0f, 0.0f, 0.0f);
}

void Slide::render(double dt, float dx) {
  // The offset is subtracted, so a positive dx moves the strip to the left. A slide whose x_ has
  // come down to 0 stands at SLIDE_LEFT, where the first one began.
  x_ -= dx;
  surface_->translateGrid(x_ + SLIDE_LEFT, SLIDE_TOP, 1.0f);
  context_->renderer->draw(surface_.get(), dt);
}

void Slide::modifyAlpha(float delta) { surface_->alpha(alpha() + delta); }

float Slide::alpha() const { return surface_->color()[3]; }

void Slide::alpha(float value) const { surface_->alpha(value); }

// SlideShow

SlideShow::SlideShow(GameContext* context) : context_(context) {
  slides_.reserve(SLIDE_COUNT);
  const char letters[SLIDE_COUNT] = {'A', 'B', 'C', 'D', 'E'};
  for (int i = 0; i < SLIDE_COUNT; ++i) slides_.emplace_back(context, letters[i], SLIDE_SPACING * static_cast<float>(i));
  // The fade-in of state 1 counts up from this 0; the other slides are not drawn until the first
  // pan.
  slides_.front().alpha(0.0f);
  timers_.registerTimer(LAST_SLIDE_TIMER, LAST_SLIDE_SECONDS);
  timers_.registerTimer(SCROLL_HOLD_TIMER, SCROLL_HOLD_SECONDS, [this] {
    // holdCount_ already includes the hold that has just ended. After holds 1 to 4 the strip pans
    // on; after the fifth there is no further slide, so the long wait on the last one begins.
    if (holdCount_ < SLIDE_COUNT) {
      state_ = 2;
    } else {
      timers_.restart(LAST_SLIDE_TIMER);
      state_ = 4;
    }
  });
}

void SlideShow::drawAll(double dt, float dx) {
  for (Slide& slide : slides_) slide.render(dt, dx);
}

void SlideShow::render(double dt) {
  // State 0 waits for start(), 1 fades in the first slide, 3 holds, 2 pans, 4 waits on the last
  // slide and fades out, and 5 is over. Undisturbed, the show goes from 1 to 3, then through 2 and
  // 3 four times, then to 4.
  switch (state_) {
  case 1: {
    Slide& first = slides_.front();
    first.modifyAlpha(static_cast<float>(SLIDE_FADE_PER_SECOND * dt));
    first.render(dt, 0.0f);
    // A step can overshoot, so the alpha is set to exactly 1 before the hold.
    if (first.alpha() >= 1.0f) {
      first.alpha(1.0f);
      state_ = 3;
    }
    break;
  }
  case 2: {
    // The last step is not cut short: each pan goes a fraction of a step past the slide.
    const auto step = static_cast<float>(SCROLL_CELLS_PER_SECOND * dt);
    scrolled_ += step;
    drawAll(dt, step);
    if (scrolled_ >= SLIDE_SPACING) {
      scrolled_ = 0.0f;
      state_ = 3;
    }
    break;
  }
  case 3:
    // The timer is idle on the first frame of a hold, so each hold is started and counted once,
    // however many frames it lasts.
    if (!timers_.isRunning(SCROLL_HOLD_TIMER)) {
      timers_.restart(SCROLL_HOLD_TIMER);
      ++holdCount_;
    }
    drawAll(dt, 0.0f);
    break;
  case 4: {
    Slide& last = slides_.back();
    // A skip from an earlier state arrives here without this timer running, so the fade-out begins
    // at once instead of after 13 seconds.
    if (timers_.isRunning(LAST_SLIDE_TIMER)) {
      last.render(dt, 0.0f);
      break;
    }
    for (Slide& slide : slides_) slide.modifyAlpha(-static_cast<float>(SLIDE_FADE_PER_SECOND * dt));
    drawAll(dt, 0.0f);
    // The last slide decides when the fade is over and also sets the music volume, since it is the
    // one in view when the show runs its full course.
    if (last.alpha() <= 0.0f) {
      last.alpha(0.0f);
      context_->audio->stopBackgroundMusic();
      // The callback runs before state 5 is set: a start() called from inside it would be
      // overwritten, and it must not destroy the show.
      if (done_) done_();
      state_ = 5;
    } else {
      // The track already playing only changes its volume: the music fades with the picture.
      context_->audio->playBackgroundMusic(Sounds::FOLKTAKE_CUTSCENE, last.alpha());
    }
    break;
  }
  default: break;
  }
  // The timers tick after the drawing, so a state set by a timer callback takes effect on the next
  // frame.
  timers_.reduceTick(dt);
}

// Cutscene

// Depth, fade, hold, delay, y, and what starts the line. Line 3 also starts the slides.
const Cutscene::Line Cutscene::LINES[LINE_COUNT] = {
    {0.01f, 2, 2, 0, 0.0f, Line::CONSTRUCTION, 0},  //
    {0.02f, 2, 2, 0, 0.0f, Line::ENDS, 1},          //
    {0.03f, 2, 4, 3, -5.0f, Line::ENDS, 2},         //
    {0.04f, 2, 4, 0, -6.0f, Line::HOLDS, 3},        //
    {0.05f, 2, 4, 0, -5.0f, Line::ENDS, 4},         //
    {0.06f, 2, 4, 0, -6.0f, Line::HOLDS, 5},        //
    {0.07f, 2, 4, 1, -5.0f, Line::ENDS, 6},         //
    {0.08f, 2, 4, 0, -6.0f, Line::HOLDS, 7},        //
    {0.09f, 2, 3, 0, -4.5f, Line::ENDS, 8},         //
    {0.10f, 2, 3, 0, -5.5f, Line::HOLDS, 9},        // 10
    {0.11f, 2, 3, 0, -6.5f, Line::HOLDS, 10},       //
    {0.12f, 2, 3, 0, -5.0f, Line::ENDS, 11},        //
    {0.13f, 2, 3, 0, -6.0f, Line::HOLDS, 12},       //
    {0.14f, 2, 3, 0, -5.0f, Line::ENDS, 13},        //
    {0.15f, 2, 3, 0, -6.0f, Line::HOLDS, 14},       //
    {0.16f, 2, 3, 0, -4.5f, Line::ENDS, 15},        //
    {0.17f, 2, 3, 0, -5.5f, Line::HOLDS, 16},       //
    {0.18f, 2, 3, 0, -6.5f, Line::HOLDS, 17},       //
    {0.19f, 2, 3, 0, -5.0f, Line::ENDS, 18},        //
    {0.20f, 2, 3, 0, -6.0f, Line::HOLDS, 19},       // 20
    {0.21f, 2, 3, 0, -5.0f, Line::ENDS, 20},        //
    {0.22f, 2, 3, 0, -5.0f, Line::ENDS, 21},        //
    {0.23f, 2, 3, 0, -4.5f, Line::ENDS, 22},        //
    {0.24f, 2, 3, 0, -5.5f, Line::HOLDS, 23},       //
    {0.25f, 2, 3, 0, -6.5f, Line::HOLDS, 24},       //
    {0.26f, 2, 3, 0, -4.5f, Line::ENDS, 25},        //
    {0.27f, 2, 3, 0, -5.5f, Line::HOLDS, 26},       //
    {0.28f, 2, 3, 0.5, -6.5f, Line::HOLDS, 27},     //
    {0.29f, 2, 3, 2.5, -5.0f, Line::HOLDS, 28},     //
    {0.30f, 2, 3, 0, -6.0f, Line::HOLDS, 29},       // 30
    {0.31f, 2, 3, 2.5, -5.0f, Line::HOLDS, 30},     //
    {0.32f, 2, 3, 0, -6.0f, Line::HOLDS, 31},       //
    {0.33f, 2, 3, 2.5, -4.5f, Line::HOLDS, 32},     //
    {0.34f, 2, 3, 0, -5.5f, Line::HOLDS, 33},       //
    {0.35f, 2, 3, 0, -6.5f, Line::HOLDS, 34},       //
    {0.36f, 2, 3, 2.5, -4.5f, Line::HOLDS, 35},     //
    {0.37f, 2, 3, 0, -5.5f, Line::HOLDS, 36},       //
    {0.38f, 2, 3, 0, -6.5f, Line::HOLDS, 37},       //
    {0.38f, 2, 3, 2.5, -4.5f, Line::HOLDS, 38},     //
    {0.39f, 2, 3, 0, -5.5f, Line::HOLDS, 39},       // 40
    {0.40f, 2, 3, 0, -6.5f, Line::HOLDS, 40},       //
    {0.41f, 2, 3, 0, -4.5f, Line::ENDS, 41},        //
    {0.42f, 2, 3, 0, -5.5f, Line::HOLDS, 42},       //
    {0.43f, 2, 3, 0, -6.5f, Line::HOLDS, 43},       //
    {0.44f, 2, 3, 3, -4.5f, Line::HOLDS, 44},       //
    {0.45f, 2, 3, 0, -5.5f, Line::HOLDS, 45},       //
    {0.46f, 2, 3, 0, -6.5f, Line::HOLDS, 46},       //
    {0.47f, 2, 3, 0, -5.0f, Line::ENDS, 47},        //
    {0.48f, 2, 2, 0, 0.0f, Line::SLIDES_DONE, 0},   //
    {0.49f, 0.5, 2, 0, 6.0f, Line::ON_INPUT, 0},    // 50: the control prompt
};

Cutscene::Cutscene(GameContext* context) : context_(context), slideShow_(context) {
  for (int n = 1; n <= LINE_COUNT; ++n) {
    const std::string key = KEY_PREFIX + std::to_string(n);
    // The prompt names the buttons by their glyphs.
    const std::string text = n == PROMPT
                                 ? context->i18n->t(key, {{"button1", "{gui: start}"}, {"button2", "{gui: ok}"}})
                                 : context->i18n->t(key);
    const Line& row = LINES[n - 1];
    // A deque never moves its elements when it grows at the end. The callbacks inside each line
    // and the pointers taken below depend on that.
    lines_.emplace_back(context, text, row.depth, row.fade, row.hold, row.delay, row.y);
  }
  timers_.registerTimer(ENDING_TIMER, ENDING_SECONDS, [this] { endingStep(); });
  context_->audio->playBackgroundMusic(Sounds::FOLKTAKE_CUTSCENE, 1.0f);

  for (int n = 1; n <= LINE_COUNT; ++n) {
    const Line& row = LINES[n - 1];
    FadeableText* self = &line(n);
    std::function<void()> begin = [self] { self->start(); };
    switch (row.cue) {
    case Line::HOLDS: line(row.after).onHold(begin); break;
    case Line::ENDS:
      // The end of the title pair also raises the first slide.
      if (row.after == 2) begin = Then([this] { slideShow_.start(); }, begin);
      line(row.after).onDone(begin);
      break;
    case Line::SLIDES_DONE: slideShow_.onDone(begin); break;
    case Line::CONSTRUCTION:
    case Line::ON_INPUT: break;
    }
  }
  line(49).onDone([this] { endingStep(); });
  line(1).start();
}

Cutscene::~Cutscene() = default;

void Cutscene::endingStep() {
  if (!done_) return;
  context_->renderer->setCurtainLimit(1.0f);
  done_();
}

void Cutscene::render(double dt) {
  // The limit drops to 0 before any timer or line runs, because endingStep may be called further
  // down and its limit of 1 has to stand at the end of the frame.
  context_->renderer->setCurtainLimit(0.0f);
  // Lines, slides and the ending timer all receive the scaled step, so their cues keep in step at
  // any speed. At 8, the 13 second wait on the last slide takes about 1.6 seconds.
  dt *= speed_;
  timers_.reduceTick(dt);
  slideShow_.render(dt);
  // After a skip only the slides are left on screen.
  if (timers_.isRunning(ENDING_TIMER)) return;
  // The order matters: a line started by an earlier one is reached later in the same pass, so its
  // delay already counts this frame.
  for (FadeableText& text : lines_) text.render(dt);
}

void Cutscene::skip() {
  timers_.restart(ENDING_TIMER);
  slideShow_.skip();
}

void Cutscene::guiActionKeyPressed(GuiAction action) {
  FadeableText& prompt = line(PROMPT);
  // The first press merely shows the prompt. While the prompt runs, Ok speeds up and Start skips,
  // and other actions do nothing. Once Ok has been used this way, it works without the prompt, but
  // Start still needs it.
  if ((action == GuiAction::Ok && speedUpAllowed_) || prompt.isRunning()) {
    if (action == GuiAction::Ok) {
      speedUpAllowed_ = true;
      speed_ = FAST;
    } else if (action == GuiAction::Start) {
      skip();
    }
    return;
  }
  prompt.start();
}

void Cutscene::guiActionKeyReleased(GuiAction action) {
  if (action == GuiAction::Ok) speed_ = 1.0;
}

} // namespace Velkor
