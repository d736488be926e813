#pragma once

// Requests of the front-end screens to the start stage, which swaps its screen.
namespace Velkor::Event {

// The splash logos or the credits are over: the title screen follows.
struct IntroMovieDone {
  bool showIntro = false;
};
// Start was chosen on the title: the save slots follow.
struct SelectProfile {};
// Credits was chosen on the title.
struct ShowCredits {};

} // namespace Velkor::Event
