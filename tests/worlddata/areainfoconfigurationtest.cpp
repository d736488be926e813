/*
 * Checks how AreaInfoConfiguration loads its JSON file and resolves level paths to areas. Each
 * test writes a text to config.json in a temporary folder and builds the configuration from that
 * path. Faults in the file or its sections must surface as AreaConfigurationException, while
 * missing or unusable values inside an area surface as Boost property tree exceptions.
 */
#include "core/exceptions.h"
#include "support/tempdir.h"
#include "worlddata/areainfoconfiguration.h"

#include <boost/property_tree/exceptions.hpp>
#include <gtest/gtest.h>

namespace Velkor {
namespace {

// The odd entries are deliberate inputs: a comment, which standard JSON does not allow, numbers
// and flags given as strings, a key with a dot, which is the property tree's default path
// separator, and "town-1" twice, where the first entry has to win.
const char* const CONFIG = R"({
  /* areas of the test world */
  "areas": {
    "town-1": {"name": "area.town-1", "banner": "banner.town-1", "town": true, "world": 2,
               "disconnected": "yes", "transitions": ["ending.level", "gate.level"],
               "map_color": {"r": 10, "g": 20, "b": 30}, "map_highlight": {"r": 255, "g": 0, "b": "7"}},
    "poison": {"name": "area.poison", "banner": "banner.poison", "world": "1", "town": "no"},
    "bad.world": {"name": "n", "banner": "b", "world": "two"},
    "town-1": {"name": "later", "banner": "later"}
  },
  "config": {"default": {"name": "area.default", "banner": "banner.default",
                         "map_color": {"r": 1, "g": 2, "b": 3}, "map_highlight": {"r": 4, "g": 5, "b": 6}}}
})";

class AreaConfigurationTest : public ::testing::Test {
protected:
  // Each call uses the same file name, which the deep nesting case looks for in the error message.
  std::string write(const std::string& text) {
    dir.write("config.json", text);
    return dir.file("config.json");
  }
  Tests::TempDir dir;
};

// Taking Color parameters lets the tests pass braced lists such as {10, 20, 30}, which EXPECT_EQ
// would split at the commas.
bool Same(const Color& a, const Color& b) { return a == b; }

TEST_F(AreaConfigurationTest, ResolvesLevelPaths) {
  const AreaInfoConfiguration config(write(CONFIG));

  const AreaInfo town = config.resolveFromPath("town-1/ending.level");
  EXPECT_EQ("area.town-1", town.name);
  EXPECT_EQ("banner.town-1", town.banner);
  EXPECT_EQ("town-1", town.areaKey);
  EXPECT_EQ(2, town.world);
  EXPECT_TRUE(town.town);
  // The file says "yes", which does not count as true.
  EXPECT_FALSE(town.disconnected);
  EXPECT_TRUE(town.transitionRoom);
  EXPECT_TRUE(Same({10, 20, 30}, town.mapColor));
  EXPECT_TRUE(Same({255, 0, 7}, town.mapHighlight));

  // The area is the same, but "square.level" is not in its "transitions" list.
  EXPECT_FALSE(config.resolveFromPath("town-1/square.level").transitionRoom);
  EXPECT_FALSE(config.resolveFromPath("town-1").transitionRoom);
  EXPECT_EQ("town-1", config.resolveFromPath("town-1/").areaKey);

  const AreaInfo poison = config.resolveFromPath("poison/poison-01.level");
  EXPECT_EQ(1, poison.world);
  EXPECT_FALSE(poison.town);
  // This area has no colours of its own, so it takes those of the default section.
  EXPECT_TRUE(Same({1, 2, 3}, poison.mapColor));
  EXPECT_TRUE(Same({4, 5, 6}, poison.mapHighlight));
  // "two" is not a number, and the world falls back to 0 instead of failing the load.
  EXPECT_EQ(0, config.resolveFromPath("bad.world/x.level").world);
  EXPECT_EQ("bad.world", config.resolveFromPath("bad.world/x.level").areaKey);

  // The leading slash in the last path leaves an empty area key, so "town-1" is not found there.
  for (const char* path : {"", "nowhere/x.level", "/town-1/ending.level"}) {
    const AreaInfo unknown = config.resolveFromPath(path);
    EXPECT_EQ("area.default", unknown.name) << path;
    EXPECT_EQ("banner.default", unknown.banner);
    EXPECT_EQ("", unknown.areaKey);
    EXPECT_EQ(0, unknown.world);
    EXPECT_FALSE(unknown.town || unknown.disconnected || unknown.transitionRoom);
    // An unknown area takes only name and banner from the default section; its colours stay 0, not
    // 1, 2, 3 and 4, 5, 6.
    EXPECT_TRUE(Same({0, 0, 0}, unknown.mapColor));
    EXPECT_TRUE(Same({0, 0, 0}, unknown.mapHighlight));
  }
}

TEST_F(AreaConfigurationTest, FileAndSectionFaults) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"{\"areas\": {", "Invalid json. The full parser error message was: "},
      {R"({"config": {"default": {"name": "n", "banner": "b"}}})", "Missing section [areas]"},
      {R"({"areas": {}})", "Missing section [config]"},
      {R"({"areas": {}, "config": {}})", "Missing section [config.default]"},
  };
  for (const auto& c : cases) {
    try {
      AreaInfoConfiguration config(write(c.text));
      ADD_FAILURE() << c.text;
    } catch (const AreaConfigurationException& e) {
      // Position 0 means the message has to begin with the expected text; whatever follows, such
      // as the parser's own error, is left open.
      EXPECT_EQ(0u, std::string(e.what()).find(c.message)) << e.what();
    }
  }
  try {
    // A parser that recursed into all 100000 brackets could exhaust the stack, so the load has to
    // stop with an error beyond 512 levels.
    AreaInfoConfiguration config(write("{\"areas\": " + std::string(100000, '[')));
    ADD_FAILURE() << "deep nesting";
  } catch (const AreaConfigurationException& e) {
    EXPECT_NE(std::string(e.what()).find("config.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("nested deeper than 512 levels"), std::string::npos) << e.what();
  }
  try {
    AreaInfoConfiguration config(dir.file("missing.json"));
    ADD_FAILURE();
  } catch (const AreaConfigurationException& e) {
    EXPECT_EQ("Could not find file (" + dir.file("missing.json") + ")", e.what());
  }
}

TEST_F(AreaConfigurationTest, ValueFaults) {
  // An area without a colour needs the default section's.
  EXPECT_THROW(AreaInfoConfiguration(write(R"({"areas": {"a": {"name": "n", "banner": "b"}},
                                               "config": {"default": {"name": "n", "banner": "b"}}})")),
               boost::property_tree::ptree_bad_path);
  // The area has both colours, so the default section needs none here, and 256, one above the
  // largest channel value, is the only fault.
  EXPECT_THROW(AreaInfoConfiguration(write(R"({"areas": {"a": {"name": "n", "banner": "b",
                   "map_color": {"r": 256, "g": 0, "b": 0}, "map_highlight": {"r": 0, "g": 0, "b": 0}}},
                   "config": {"default": {"name": "n", "banner": "b"}}})")),
               boost::property_tree::ptree_bad_data);
  // The default section is complete, which shows that its name "n" does not stand in for the name
  // a listed area lacks.
  EXPECT_THROW(AreaInfoConfiguration(write(R"({"areas": {"a": {"banner": "b"}},
                   "config": {"default": {"name": "n", "banner": "b", "map_color": {"r": 0, "g": 0, "b": 0},
                   "map_highlight": {"r": 0, "g": 0, "b": 0}}}})")),
               boost::property_tree::ptree_bad_path);
}

} // namespace
} // namespace Velkor
