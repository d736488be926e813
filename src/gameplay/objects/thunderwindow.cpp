/*
 * Shows a timed flash in answer to a lightning event. The handler switches the track and starts
 * flash_, update counts it down, and the timer's callback restores "default" and switches the
 * timer off until the next strike.
 */
#include "gameplay/objects/thunderwindow.h"

#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

namespace {

double TrackLength(Surface* surface, const std::string& track) {
  return surface->animation ? surface->animation->trackLength(track) : 0.0;
}

void SetTrack(Surface* surface, const std::string& track) {
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
}

} // namespace

ThunderWindow::ThunderWindow(Surface* surface, int id, AudioPlayer* audio, EventAggregator* hub)
    : InteractiveObject(id), flash_(TrackLength(surface, "thunder")), hub_(hub), surface_(surface), audio_(audio) {
  flash_.onDone([this] {
    SetTrack(surface_, "default");
    flash_.disable();
  });
  flash_.disable();
  hub_->subscribe<Event::ThunderStruck>(this);
}

ThunderWindow::~ThunderWindow() { hub_->unsubscribe<Event::ThunderStruck>(this); }

void ThunderWindow::handle(const Event::ThunderStruck&) {
  SetTrack(surface_, "thunder");
  // The full length is counted again: with a 0.6 s track, a second strike at 0.4 s keeps the
  // window lit until 1.0 s.
  flash_.reset();
  flash_.enable();
}

void ThunderWindow::update(double dt) { flash_.remove(dt); }

} // namespace Velkor
