/*
 * Checks how key and button codes become actions, for the game through bindings and for the GUI
 * through fixed tables. The fixture installs default settings before each of its tests and drops
 * them afterwards, since the Config::Store context is not tied to one test object. Its test
 * changes bindings through one settings object and reads them back through a converter made
 * earlier on the same folder. The GUI test needs no settings and converts in both directions.
 */
#include "core/config.h"
#include "core/guiinputconverter.h"
#include "core/inputconverter.h"
#include "core/utf8.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Velkor;

namespace {

class InputConverterTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A context left by an earlier test could bring its bindings along, so it goes before the
    // defaults are set.
    Config::Store::DestroyCurrentContext();
    Config::Store::ConfigureDefault(Config::GenerateDefaultSettings());
  }
  void TearDown() override { Config::Store::DestroyCurrentContext(); }

  std::wstring folder() const { return Utf8::ToWide(dir.path()); }

  Tests::TempDir dir;
};

} // namespace

TEST_F(InputConverterTest, F12IsAlwaysScreenshotAndButtonsFollowTheBindings) {
  const InputConverter converter(folder());
  const auto menu = Config::Store(folder()).createWritableSettings();
  EXPECT_EQ(converter.convert(KeyInput(32)), InputAction::Jump);
  EXPECT_EQ(converter.convert(SCREENSHOT_KEY), InputAction::Screenshot);

  menu->setBinding(SCREENSHOT_KEY, InputAction::Jump);
  EXPECT_EQ(converter.convert(SCREENSHOT_KEY), InputAction::Screenshot);
  menu->clearBinding(SCREENSHOT_KEY);
  EXPECT_EQ(converter.convert(SCREENSHOT_KEY), InputAction::Screenshot);

  // Rebinding through another view shows at once; no button is fixed.
  menu->setBinding(KeyInput(32), InputAction::Fight);
  EXPECT_EQ(converter.convert(KeyInput(32)), InputAction::Fight);
  EXPECT_EQ(converter.convert(JoyGuide), InputAction::NotBound);
  menu->setBinding(JoyGuide, InputAction::Screenshot);
  EXPECT_EQ(converter.convert(JoyGuide), InputAction::Screenshot);
  EXPECT_EQ(converter.convert(JoyLeftTrigger), InputAction::Movement);
}

TEST(GuiInputConverter, FixedTablesBothWays) {
  const GuiInputConverter converter;
  EXPECT_EQ(converter.convert(KeyInput(65)), GuiAction::None);
  EXPECT_EQ(converter.convert(KeyInput(68)), GuiAction::Back);
  EXPECT_EQ(converter.convert(KeyInput(301)), GuiAction::None);
  EXPECT_EQ(converter.convert(JoyGuide), GuiAction::Guide);
  EXPECT_EQ(converter.convert(JoyRightTrigger), GuiAction::R2);
  EXPECT_EQ(converter.convert(JoystickInput(15)), GuiAction::None);

  EXPECT_EQ(converter.reverseKeyboard(GuiAction::Back), KeyInput(68));
  EXPECT_EQ(converter.reverseJoystick(GuiAction::L2), JoyLeftTrigger);
  EXPECT_THROW(converter.reverseKeyboard(GuiAction::Guide), std::out_of_range);
  EXPECT_THROW(converter.reverseKeyboard(GuiAction::None), std::out_of_range);
  // 0x11 joins two single-bit actions, 0x1 and 0x10; each has a button of its own, but the pair
  // has none.
  EXPECT_THROW(converter.reverseJoystick(static_cast<GuiAction>(0x11)), std::out_of_range);

  // Every markup action has one key and one button, and each converts back to itself.
  const GuiInputConverter another;
  // Sixteen single-bit actions, 0x1 to 0x8000. The counter must be wider than 16 bits: the last
  // shift gives 0x10000, which ends the loop, where a 16-bit counter would fall to 0 and never end
  // it.
  for (uint32_t bit = 0x1; bit <= 0x8000; bit <<= 1) {
    const auto action = static_cast<GuiAction>(bit);
    EXPECT_EQ(converter.convert(converter.reverseKeyboard(action)), action);
    EXPECT_EQ(converter.convert(converter.reverseJoystick(action)), action);
    EXPECT_EQ(another.reverseKeyboard(action), converter.reverseKeyboard(action));
  }
}
