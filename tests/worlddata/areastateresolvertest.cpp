/*
 * Checks how a room's state number is put into a level path and taken out again. One table of
 * cases goes from path and state to file name, the other from file name back to the plain path.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "worlddata/areastateresolver.h"

namespace Velkor {
namespace {

TEST(AreaStateResolverTest, ResolveFile) {
  struct Case {
    const char* level;
    int state;
    const char* file;
  };
  // State 0 returns the path untouched, backslash included, while state 3 also turns the backslash
  // into a slash. The dot is sought in the whole path, so a.b/room becomes a.1.b/room.
  const Case cases[] = {
      {"town-1/ending.level", 0, "town-1/ending.level"},
      {"town-1/ending.level", 2, "town-1/ending.2.level"},
      {"town-1/ending.level", 12, "town-1/ending.12.level"},
      {"town-1/ending.level", -1, "town-1/ending.-1.level"},
      {"town-1\\ending.level", 0, "town-1\\ending.level"},
      {"town-1\\ending.level", 3, "town-1/ending.3.level"},
      {"a.b/room", 1, "a.1.b/room"},
  };
  const AreaStateResolver resolver;
  for (const auto& c : cases) EXPECT_EQ(resolver.resolveFile(c.level, c.state), c.file) << c.level << " " << c.state;
  EXPECT_THROW(resolver.resolveFile("room", 1), std::out_of_range);
  EXPECT_EQ(resolver.resolveFile("room", 0), "room");
}

TEST(AreaStateResolverTest, StripState) {
  // A number counts as a state when it stands between two dots, so 12.level keeps its 12.
  const std::pair<const char*, const char*> cases[] = {
      {"town-1/ending.2.level", "town-1/ending.level"}, {"town-1/ending.level", "town-1/ending.level"},
      {"town-1/ending.x.level", "town-1/ending.x.level"}, {"town-1/ending.2.lvl", "town-1/ending.level"},
      {"12.level", "12.level"}, {"12", "12.level"}, {"", ""},
  };
  const AreaStateResolver resolver;
  for (const auto& [name, plain] : cases) EXPECT_EQ(resolver.stripState(name), plain) << name;
}

} // namespace
} // namespace Velkor
