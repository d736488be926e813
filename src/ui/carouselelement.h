#pragma once

#include "ui/animator.h"
#include "ui/element.h"

#include <list>

namespace Velkor {

class AudioPlayer;

namespace UI {

// A full-screen page holding a ring of sub-pages, one shown at a time: it slides in from
// above on show and out upwards on hide, and l1 and r1 slide the neighbouring page in
// sideways, each with a sound. Input during a slide is lost. It never owns the pages; it
// is used with at least one.
class CarouselElement : public InGameGUIElement {
public:
  CarouselElement(double slideSeconds, AudioPlayer* audio);
  // The positions point into the page list.
  CarouselElement(const CarouselElement&) = delete;
  CarouselElement& operator=(const CarouselElement&) = delete;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void updateTexts() override;
  void show() override;
  void hide() override;
  bool isHidden() override;

  // The first page added becomes current.
  void add(CarouselItemElement* page);
  // The page i steps after the first (backwards for negative i, wrapping) without a slide.
  void setIndex(int i);
  bool isAnimating() const;
  bool canInteract() const;
  bool canHide() const;
  // The current page, null without pages.
  CarouselItemElement* current() const;

private:
  using Position = std::list<CarouselItemElement*>::iterator;

  // Offsets the pages involved and starts the curve, with the sound.
  void slide(const Animator::Curve& curve, const Vector2& currentOffset);
  Position after(Position page);
  Position before(Position page);

  bool interactive_ = false;
  std::list<CarouselItemElement*> pages_;
  Position current_ = pages_.end();
  Position previous_ = pages_.end();
  double elapsed_ = 0.0;
  double duration_;
  Animator::Curve curve_;
  AudioPlayer* audio_;
};

} // namespace UI
} // namespace Velkor
