/*
 * Turns a ring of pages in two states: at rest the current page gets updates and input, and during
 * a slide a curve moves the pages while input is dropped. Showing, hiding and paging first set
 * current_ and previous_ and then call slide, which offsets the pages those name and restarts the
 * clock. update advances that clock, and the state queries read it. previous_ at the end position
 * means that no page is leaving.
 */
#include "ui/carouselelement.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"

#include <algorithm>

namespace Velkor::UI {

CarouselElement::CarouselElement(double slideSeconds, AudioPlayer* audio) : duration_(slideSeconds), audio_(audio) {}

void CarouselElement::add(CarouselItemElement* page) {
  pages_.push_back(page);
  // A std::list's end position survives push_back, so current_ still equals it when the first page
  // arrives and moves onto that page.
  if (current_ == pages_.end()) current_ = pages_.begin();
}

void CarouselElement::setIndex(int i) {
  if (pages_.empty()) return;
  const int count = static_cast<int>(pages_.size());
  current_ = pages_.begin();
  // The second modulo brings negative steps into range: with 3 pages, i = -1 gives (-1 + 3) % 3 =
  // 2, the last page.
  std::advance(current_, ((i % count) + count) % count);
}

CarouselElement::Position CarouselElement::after(Position page) {
  ++page;
  return page == pages_.end() ? pages_.begin() : page;
}

CarouselElement::Position CarouselElement::before(Position page) {
  if (page == pages_.begin()) page = pages_.end();
  return --page;
}

// Until the first slide curve_ is empty, so an elapsed_ of 0 does not count as a slide in
// progress.
bool CarouselElement::isAnimating() const { return curve_ && elapsed_ < duration_; }

bool CarouselElement::canInteract() const { return !isAnimating() && interactive_; }

CarouselItemElement* CarouselElement::current() const {
  return current_ == pages_.end() ? nullptr : *current_;
}

bool CarouselElement::canHide() const { return current_ == pages_.end() || (*current_)->canHide(); }

void CarouselElement::slide(const Animator::Curve& curve, const Vector2& currentOffset) {
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::OPEN_CLOSE, 1.0f, true);
  // The leaving page starts in place and the arriving one a screen away, so one displacement
  // serves both: for L1 the new page goes from -2 to -2 + 2 = 0 while the old one goes from 0 to
  // 2.
  if (previous_ != pages_.end()) (*previous_)->setTransformationOffset(Vector2(0.0f, 0.0f));
  (*current_)->setTransformationOffset(currentOffset);
  elapsed_ = 0.0;
  curve_ = curve;
}

void CarouselElement::show() {
  if (current_ == pages_.end()) return;
  previous_ = pages_.end();
  interactive_ = true;
  slide(Animator::SlideDown, Vector2(0.0f, 2.0f));
}

void CarouselElement::hide() {
  // A hide during a slide is dropped, not queued, so the caller has to ask again; show has no such
  // test and restarts the slide at once.
  if (isAnimating() || current_ == pages_.end()) return;
  interactive_ = false;
  previous_ = pages_.end();
  slide(Animator::SlideUp, Vector2(0.0f, 0.0f));
}

// hide clears interactive_ at its start, so the time test keeps this false until the page has slid
// out.
bool CarouselElement::isHidden() { return !interactive_ && elapsed_ >= duration_; }

void CarouselElement::actionKeyPressed(GuiAction action) {
  if (isAnimating() || current_ == pages_.end()) return;
  // A page with focus receives L1 and R1 itself, so the ring cannot turn away from it.
  if ((*current_)->hasFocus()) {
    (*current_)->actionKeyPressed(action);
    return;
  }
  if (action == GuiAction::L1) {
    previous_ = current_;
    current_ = before(current_);
    slide(Animator::SlideRight, Vector2(-2.0f, 0.0f));
  } else if (action == GuiAction::R1) {
    previous_ = current_;
    current_ = after(current_);
    slide(Animator::SlideLeft, Vector2(2.0f, 0.0f));
  } else {
    (*current_)->actionKeyPressed(action);
  }
}

void CarouselElement::actionKeyReleased(GuiAction action) {
  if (isAnimating() || current_ == pages_.end()) return;
  (*current_)->actionKeyReleased(action);
}

// While sliding the pages are only drawn; the page sliding out shows last frame's place.
void CarouselElement::update(double dt) {
  if (current_ == pages_.end()) return;
  if (!isAnimating()) {
    (*current_)->update(dt);
    return;
  }
  elapsed_ += dt;
  // The curves run on past their end: a last frame that overshoots would leave the page off its place.
  const Vector2 v = curve_(std::min(elapsed_, duration_), duration_);
  (*current_)->setTransformation(v);
  if (previous_ != pages_.end()) {
    (*previous_)->updateStatic(dt);
    (*previous_)->setTransformation(v);
  }
  (*current_)->updateStatic(dt);
}

void CarouselElement::updateTexts() {
  for (CarouselItemElement* page : pages_) page->updateTexts();
}

} // namespace Velkor::UI
