#pragma once

#include "core/aggregatetimer.h"
#include "core/inputtypes.h"
#include "render/text.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velkor {

struct GameContext;
class Surface;

// One line of text that waits, fades in, holds and fades out by its alpha once started.
// Its two callbacks run as the hold begins and as the fade-out ends.
class FadeableText {
public:
  FadeableText(GameContext* context, const std::string& text, float depth, double fadeSeconds, double holdSeconds,
               double delaySeconds, float y);
  FadeableText(const FadeableText&) = delete;
  FadeableText& operator=(const FadeableText&) = delete;

  void start();
  void render(double dt);
  void onDone(const std::function<void()>& callback) { done_ = callback; }
  void onHold(const std::function<void()>& callback) { hold_ = callback; }
  // Idle and waiting out the delay both count as not running.
  bool isRunning() const { return state_ != 0; }

  int state() const { return state_; }
  float alpha() { return text_.style().alpha; }
  Text& text() { return text_; }

private:
  int state_ = 0;
  AggregateTimer timers_;
  Text text_;
  double fadeSeconds_;
  std::function<void()> done_;
  std::function<void()> hold_;
};

// One picture of the strip, at x cells along it.
class Slide {
public:
  Slide(GameContext* context, char letter, float x);
  void render(double dt, float dx);
  void modifyAlpha(float delta);
  float alpha() const;
  void alpha(float value) const;

  float x() const { return x_; }
  Surface* surface() const { return surface_.get(); }

private:
  GameContext* context_;
  float x_;
  std::unique_ptr<Surface> surface_;
};

// Five adjoining slides: the first fades in, each is held and the strip pans to the
// next; the last stays alone a while, then all fade out with the music.
class SlideShow {
public:
  static constexpr int SLIDE_COUNT = 5;

  explicit SlideShow(GameContext* context);
  SlideShow(const SlideShow&) = delete;
  SlideShow& operator=(const SlideShow&) = delete;

  void start() { state_ = 1; }
  void skip() { state_ = 4; }
  void render(double dt);
  void onDone(const std::function<void()>& callback) { done_ = callback; }

  int state() const { return state_; }
  int holds() const { return holdCount_; }
  const std::vector<Slide>& slides() const { return slides_; }

private:
  void drawAll(double dt, float dx);

  int state_ = 0;
  GameContext* context_;
  std::vector<Slide> slides_;
  AggregateTimer timers_;
  float scrolled_ = 0.0f;
  int holdCount_ = 0;
  std::function<void()> done_;
};

// The story told over the panning slides with its own music. Any menu action shows the
// control prompt; while it shows, start skips to the end and ok speeds everything up
// eightfold for as long as it is held (and from then on whenever it is held). The owner
// learns of the end through the done callback and destroys the cutscene after it.
class Cutscene {
public:
  static constexpr int LINE_COUNT = 50;
  static constexpr int PROMPT = 50;
  static constexpr double FAST = 8.0;
  static constexpr double ENDING_SECONDS = 3.0;

  // What a line shows and when it starts; the table of the whole story lives in the source.
  struct Line {
    float depth;
    double fade, hold, delay;
    float y;
    enum Cue { CONSTRUCTION, HOLDS, ENDS, SLIDES_DONE, ON_INPUT } cue;
    int after;  // the line whose hold or end starts this one
  };
  static const Line LINES[LINE_COUNT];

  // std::out_of_range when a slide picture is missing.
  explicit Cutscene(GameContext* context);
  ~Cutscene();
  Cutscene(const Cutscene&) = delete;
  Cutscene& operator=(const Cutscene&) = delete;

  void onDone(const std::function<void()>& callback) { done_ = callback; }
  void render(double dt);
  void guiActionKeyPressed(GuiAction action);
  void guiActionKeyReleased(GuiAction action);
  void skip();

  // Line n, counted from 1.
  FadeableText& line(int n) { return lines_[static_cast<size_t>(n - 1)]; }
  SlideShow& slideShow() { return slideShow_; }
  double speed() const { return speed_; }
  bool ending() const { return timers_.isRunning(ENDING_TIMER); }

private:
  static constexpr int ENDING_TIMER = 1;
  void endingStep();

  GameContext* context_;
  std::deque<FadeableText> lines_;
  SlideShow slideShow_;
  std::function<void()> done_;
  double speed_ = 1.0;
  bool speedUpAllowed_ = false;
  AggregateTimer timers_;
};

} // namespace Velkor
