/*
 * Sets up a console over a test pack with saves in a temporary folder, lends it a fake player on a
 * chosen slot, and turns a sent line into the lines it adds to the output.
 */
#include "devtools/consolefixture.h"

#include "core/utf8.h"
#include "profile/profileapi.h"
#include "support/testpack.h"

namespace Velkor::Tests {

namespace {

TestPack ConsolePack() {
  TestPack pack = UiPack();
  pack.addImage("RESOURCES\\BG\\BG-BLACK", 112, 48, 16, 16, {0, 0, 0, 255});
  return pack;
}

} // namespace

ConsoleTest::ConsoleTest() {
  ProfileApi::UsePath(Utf8::ToWide(saves.path()));
  ProfileApi::UseConfiguration("data/config.json");
  ui = std::make_unique<UiContext>(ConsolePack());
  ui->context.events = &events;
  console = std::make_unique<Console>(&ui->context);
}

ConsoleTest::~ConsoleTest() {
  console.reset();
  ui.reset();
  ProfileApi::ClearConfiguration();
}

FakePlayer& ConsoleTest::play(ProfileNumber::Profile slot) {
  // Unlinked first, so the console never points at a player that is being replaced together with
  // its profile.
  console->setPlayerLink(nullptr);
  profile = std::make_unique<Profile>(slot, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
  player = std::make_unique<FakePlayer>(profile.get());
  console->setPlayerLink(player.get());
  return *player;
}

std::vector<std::string> ConsoleTest::run(const std::string& line) {
  // Needs output that does not shrink: after a clear, begin plus the old count would lie past the
  // end.
  const std::size_t before = console->output().size();
  console->send(line);
  return std::vector<std::string>(console->output().begin() + static_cast<long>(before), console->output().end());
}

std::string ConsoleTest::slotBytes(int slot) const { return saves.read("profile" + std::to_string(slot) + ".bin"); }

} // namespace Velkor::Tests
