// libFuzzer target: any settings file, key bindings included, is read into a record or
// refused with an exception naming the problem, never a crash or a stack overflow.
// Seeds: tests/core/fuzzseeds/config.
#include "core/config.h"
#include "core/configfile.h"
#include "core/logger.h"
#include "core/utf8.h"
#include "support/fuzzscratch.h"

#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Velkor::Log::MaxLevel(Velkor::Log::error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Velkor;
  static const Tests::FuzzScratch scratch(Config::DEFAULT_CONFIG);
  static const std::wstring folder = Utf8::ToWide(scratch.folder());
  static const Config::SettingsContext defaults = Config::GenerateDefaultSettings();
  scratch.write(data, size);
  try {
    Config::SettingsContext record = Config::LoadContext(defaults, folder);
    // What start-up does with the record next: check the window size, index the bindings.
    Config::CorrectWindowSize(record.windowParams, defaults.windowParams, {640, 3840, 480, 2160});
    Config::RootStore root;
    const Config::Settings view(&record, &root, folder);
    (void)view.reverseKeyboard(InputAction::Jump);
    (void)view.binding(JoystickInput(0));
  } catch (const std::exception&) {
  }
  return 0;
}
