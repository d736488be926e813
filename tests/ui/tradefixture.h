#pragma once

#include "scripting/scriptenvironment.h"
#include "scripting/store.h"
#include "support/logcapture.h"
#include "ui/messagepump.h"
#include "ui/screenfixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// The goods' looks on the shop's icon sheet, each with its "_na" twin.
inline const std::vector<std::string> SHOP_LOOKS = {"heart", "heart_na", "bottle", "bottle_na", "gem", "gem_na"};

// The trading screens over the real player of the shared harness: besides the screens'
// pictures, the widgets', the shop's icon sheet, the coin and the gamepad arrows; fonts
// that spell printable ASCII; English texts of every key the screens translate; a message
// pump; and Lua scripts run with the player and that pump. Achievements reported while it
// lives are recorded.
class TradeHarness : public ScreenHarness {
public:
  TradeHarness();
  ~TradeHarness();

  // A room script (Lua source) with the player, the pump, the profile and a store; its
  // main runs at once. The player must exist.
  std::unique_ptr<ScriptEnvironment> script(const std::string& source);
  // The store's value of key as text ("<unset>" when never set).
  std::string stored(const std::string& key) const;

  // The characters drawn on the row at grid y (within a third of a cell), left to right,
  // blanks left out; glyphs between x0 and x1 only.
  std::string textAt(float y, float x0 = -13.0f, float x1 = 13.0f) const;
  // One frame of the pump, recorded afresh.
  void frame(double dt = 1.0 / 60.0);

  LogCapture log;
  UI::MessagePump pump{&context};
  Scripting::Store store;
  std::vector<std::string> achievements;
  std::unique_ptr<I18n> texts;
};

} // namespace Velkor::Tests
