#pragma once

#include "core/area.h"
#include "support/fakes.h"
#include "support/glfixture.h"
#include "support/readback.h"
#include "support/tempdir.h"
#include "ui/options/optionsfixture.h"
#include "world/areafactory.h"

#include <functional>
#include <string>
#include <vector>

namespace Velkor::Tests {

// How often the music was stopped.
inline int MusicStops(const RecordingAudio& audio) {
  int stops = 0;
  for (const auto& m : audio.music) stops += m.type == -1 ? 1 : 0;
  return stops;
}

// The front-end screens on the sample content, headless: drawing, sounds and events
// recorded, the save slots in the test's own per-user folder.
class FrontEndTest : public OptionsTest {
protected:
  FrontEndTest();
  ~FrontEndTest() override;

  // Advances and draws the area frame by frame, n frames of dt.
  void frames(Area& area, int n, double dt = STEP);
  // A frame step that adds up without rounding.
  static constexpr double STEP = 0.125;
  void press(Area& area, GuiAction action) { area.guiActionKeyPressed(action); }
  // A slot file made through the profile code, with that name.
  void makeSlot(int slot, const std::string& name) const;
  std::string slotPath(int slot) const;

  AreaFactory factory{&context};
};

// The same screens through the real renderer under Xvfb, with sounds and events recorded
// and the save slots in the test's own folder.
class FrontEndGlTest : public SampleGlTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Draws n frames and reads the last one back over the grid rectangle.
  std::vector<Rgb> show(const std::function<void()>& frame, int n, float x0 = -12.0f, float y0 = -7.0f,
                        float x1 = 12.0f, float y1 = 7.0f);
  // How many of the pixels are near one of the colours.
  static int Matching(const std::vector<Rgb>& pixels, const std::vector<Rgb>& colours);

  RecordingAudio sounds;
  EventAggregator events;
  TempDir user;
};

} // namespace Velkor::Tests
