#pragma once

#include "frontend/frontendfixture.h"
#include "render/inputoverlay.h"
#include "ui/textbounds.h"

#include <string>

namespace Velkor::Tests {

// The keyboard's and the controller's button glyphs.
inline const char* const DEVICES[] = {"KEYBOARD", "Xbox Controller"};

// Checks that every text and button glyph a screen draws stays on the screen.
class ScreenTextTest : public FrontEndTest {
protected:
  ~ScreenTextTest() override { OverlayManager::instance()->handle(Velkor::Event::JoystickChanged{"Xbox Controller"}); }

  void use(const char* device) { OverlayManager::instance()->handle(Velkor::Event::JoystickChanged{device}); }

  // Fails with every text that left the screen since the last check.
  void expectOnScreen(const std::string& screen) {
    for (const std::string& line : bounds.outside(SCREEN)) ADD_FAILURE() << screen << ": " << line;
    EXPECT_GT(bounds.drawn(), 0) << screen << " drew no text";
    bounds.clear();
  }

  void show(Area& area, int n, const std::string& screen) {
    for (int i = 0; i < n; ++i) {
      frames(area, 1);
      expectOnScreen(screen);
    }
  }

  TextBounds bounds{target};
};

} // namespace Velkor::Tests
