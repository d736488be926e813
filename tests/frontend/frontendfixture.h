#pragma once

#include "app/area.h"
#include "support/fakes.h"
#include "ui/options/optionsfixture.h"
#include "world/areafactory.h"

#include <string>

namespace Velkor::Tests {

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

} // namespace Velkor::Tests
