/*
 * Checks how JSON text becomes a ResourceIndex. The "resources" section decides which entries
 * exist; "properties" and "animations" only add to them by name. Property values are read
 * leniently and fall back to defaults, while the required parts of an animation raise property
 * tree errors.
 */
#include "resources/resourcemap.h"
#include "support/tempdir.h"

#include <boost/property_tree/json_parser.hpp>
#include <gtest/gtest.h>

using namespace Velkor;

namespace {
// A fragment without outer braces: each test text puts its "resources" section in front and closes
// the object. DOOR mixes bare and quoted values, JUNK holds values that do not convert, and NOBODY
// has no resource and must not create one.
const char* PROPERTIES_AND_ANIMATIONS = R"(
  "properties": {
    "DOOR": {"physics": 1, "signal": "7", "type": "44", "behaviour": 3, "baseDamage": " 2.5 ",
             "activated": true, "resolve": "0", "gravity": "true", "visible": false,
             "script": "scripts/door.lua", "treatAsCollider": 1, "smoothed": "1"},
    "JUNK": {"type": "abc", "baseDamage": "2.5x", "visible": "maybe"},
    "NOBODY": {"physics": 1}
  },
  "animations": {
    "DOOR": {"frameWidth": 16, "frameHeight": "32",
             "tracks": {"open": {"start": 4, "end": 7, "fps": 12}, "closed": {"start": 0, "end": 0}}}
  })";
} // namespace

TEST(ResourceIndex, ArrayAndObjectFormsReadTheSame) {
  const std::string asArray = std::string(R"({"resources": [
      {"key": "DOOR", "value": "door.png"}, {"key": "JUNK", "value": "junk.png"},
      {"key": "DOOR", "value": "second.png"}, {"key": "NOVALUE"}, {"value": "nokey.png"}],)") +
                              PROPERTIES_AND_ANIMATIONS + "}";
  // The same five entries as an object; the member names "a" to "e" must have no effect on the
  // result.
  const std::string asObject = std::string(R"({"resources": {
      "a": {"key": "DOOR", "value": "door.png"}, "b": {"key": "JUNK", "value": "junk.png"},
      "c": {"key": "DOOR", "value": "second.png"}, "d": {"key": "NOVALUE"}, "e": {"value": "nokey.png"}},)") +
                               PROPERTIES_AND_ANIMATIONS + "}";
  for (const std::string& text : {asArray, asObject}) {
    const ResourceIndex index = Resources::FromString(text);
    // Five entries leave two: the second DOOR is a duplicate, and two others lack a key or a
    // value.
    ASSERT_EQ(index.size(), 2u); // entries without key or value are skipped
    const Resource& door = index.at("DOOR");
    EXPECT_EQ(door.atlasKey, "door.png"); // the first entry of a name wins
    EXPECT_EQ(door.name, "DOOR");
    const SurfaceProperty& p = door.property;
    EXPECT_EQ(p.physics, 1);
    EXPECT_EQ(p.signal, 7);
    EXPECT_EQ(p.type, 44);
    EXPECT_EQ(p.behaviour, 3);
    // The text was " 2.5 ", so spaces around a number are allowed, whereas "2.5x" in JUNK is not a
    // number.
    EXPECT_FLOAT_EQ(p.baseDamage, 2.5f);
    EXPECT_TRUE(p.activated);
    // Flags come as true, 1, "1" or "true", and here as "0", which must be read as false and not
    // as a text that is present.
    EXPECT_FALSE(p.resolve);
    EXPECT_TRUE(p.gravity);
    EXPECT_FALSE(p.visible);
    EXPECT_EQ(p.script, "scripts/door.lua");
    EXPECT_TRUE(p.treatAsCollider);
    EXPECT_TRUE(p.smoothed);
    ASSERT_TRUE(door.animated);
    EXPECT_EQ(door.trackCollection.frameWidth, 16);
    EXPECT_EQ(door.trackCollection.frameHeight, 32);
    ASSERT_EQ(door.trackCollection.tracks.size(), 2u);
    EXPECT_EQ(door.trackCollection.tracks[0].name, "open"); // document order, not name order
    EXPECT_EQ(door.trackCollection.tracks[0].fps, 12);
    EXPECT_EQ(door.trackCollection.tracks[1].name, "closed");
    EXPECT_EQ(door.trackCollection.tracks[1].fps, 1); // fps defaults to 1

    // Values that do not convert keep their defaults, silently.
    const Resource& junk = index.at("JUNK");
    EXPECT_EQ(junk.property.type, 0);
    EXPECT_EQ(junk.property.baseDamage, 0.0f);
    // The default of visible is true, so this tells a kept default from a failed conversion read
    // as false.
    EXPECT_TRUE(junk.property.visible);
    EXPECT_FALSE(junk.animated);
  }
}

TEST(ResourceIndex, DefaultsWithoutProperties) {
  // Copied by value because the index is a temporary; a reference into it would dangle after this
  // statement.
  const Resource r = Resources::FromString(R"({"resources": [{"key": "A", "value": "a"}]})").at("A");
  const SurfaceProperty& p = r.property;
  EXPECT_EQ(p.physics, 0);
  EXPECT_EQ(p.signal, 0);
  EXPECT_EQ(p.type, 0);
  EXPECT_EQ(p.behaviour, 0);
  EXPECT_EQ(p.baseDamage, 0.0f);
  EXPECT_FALSE(p.activated);
  // resolve and visible are the two flags that start as true, so leaving them out of the JSON is
  // not the same as writing false.
  EXPECT_TRUE(p.resolve);
  EXPECT_FALSE(p.gravity);
  EXPECT_TRUE(p.visible);
  EXPECT_EQ(p.script, "");
  EXPECT_FALSE(p.treatAsCollider);
  EXPECT_FALSE(p.smoothed);
  EXPECT_FALSE(r.animated);
  EXPECT_EQ(r.trackCollection.frameWidth, 0);
  EXPECT_TRUE(r.trackCollection.tracks.empty());
}

TEST(ResourceIndex, StructureErrors) {
  using boost::property_tree::ptree_bad_data;
  using boost::property_tree::ptree_bad_path;
  const std::string resources = R"("resources": [{"key": "A", "value": "a"}])";
  // Text that is not JSON is a parser error, while valid JSON without "resources" is a missing
  // path.
  EXPECT_THROW(Resources::FromString(""), boost::property_tree::json_parser_error);
  EXPECT_THROW(Resources::FromString("{}"), ptree_bad_path);
  // frameWidth is absent. Unlike a property, it has no default to fall back on.
  EXPECT_THROW(Resources::FromString("{" + resources + R"(, "animations": {"A": {"frameHeight": 1, "tracks": {}}}})"),
               ptree_bad_path);
  // A start that is present but not a number is bad data; in the next case it is absent and so a
  // bad path. Of the track numbers, fps may be left out.
  EXPECT_THROW(Resources::FromString("{" + resources +
                                     R"(, "animations": {"A": {"frameWidth": 1, "frameHeight": 1,
                                        "tracks": {"t": {"start": "x", "end": 1}}}}})"),
               ptree_bad_data);
  EXPECT_THROW(Resources::FromString("{" + resources +
                                     R"(, "animations": {"A": {"frameWidth": 1, "frameHeight": 1,
                                        "tracks": {"t": {"end": 1}}}}})"),
               ptree_bad_path);
}

TEST(ResourceIndex, FromFileNeedsARegularFile) {
  Tests::TempDir dir;
  // The // comment after the JSON is part of the test: index files may carry one.
  dir.write("index.json", R"({"resources": [{"key": "A", "value": "a"}]} // comment)");
  EXPECT_EQ(Resources::FromFile(dir.file("index.json")).count("A"), 1u);
  // The folder exists but is no regular file, so a check for existence alone would let it through.
  for (const std::string& path : {dir.file("missing.json"), dir.path()}) {
    try {
      Resources::FromFile(path);
      ADD_FAILURE() << path;
    } catch (const std::logic_error& e) {
      // The whole text is compared, so rewording the message breaks this test.
      EXPECT_STREQ(e.what(), "Could not find resource file");
    }
  }
}
