/*
 * Applies script tables to an object whose actions are registered by key and kind, and checks the
 * effects and the error texts. A wrong kind, or a value that is not a table with named entries,
 * throws an EngineException, which Failure() turns into text. An unknown key ends the process
 * instead and therefore needs a death test.
 */
#include "core/exceptions.h"
#include "scriptvalues/configurable.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Velkor;
using namespace Velkor::Scripting;

namespace {

class Configured : public Configurable {
public:
  Configured() {
    // Adds instead of assigning, so that a repeated run shows: applying 2 twice gives 4.
    createAction("speed", LuaTypeInfo::NUMBER, [this](LuaMember* v) { speed += v->number(); });
    // A second registration under the same key, which has to lose: were it used, a text would set
    // speed to -1 and not be refused.
    createAction("speed", LuaTypeInfo::STRING, [this](LuaMember*) { speed = -1; });
    createAction("area", LuaTypeInfo::TABLE, [this](LuaMember*) { ++areas; });
    createAction("onHit", LuaTypeInfo::FUNCTION, [this](LuaMember*) { ++functions; });
  }
  double speed = 0;
  int areas = 0;
  int functions = 0;
};

std::string Failure(Configured& object, LuaMember* table) {
  std::unique_ptr<LuaMember> owned(table);
  try {
    // Other exception types are not caught here and fail the calling test.
    object.runConfigurationFor(owned.get());
  } catch (const EngineException& e) {
    return e.what();
  }
  return "";
}

TEST(ConfigurableTest, AppliesEachEntryAndKeepsTheFirstRegistration) {
  Configured object;
  std::unique_ptr<LuaMember> table(CreateLuaTable({{"speed", CreateLuaNumber(2)}}));
  object.runConfigurationFor(table.get());
  object.runConfigurationFor(table.get());
  EXPECT_EQ(object.speed, 4.0);
  EXPECT_EQ(Failure(object, CreateLuaTable({})), "");
  EXPECT_EQ(object.speed, 4.0);
}

TEST(ConfigurableTest, KindErrorsNameBothKinds) {
  Configured object;
  EXPECT_EQ(Failure(object, CreateLuaTable({{"speed", CreateLuaString("fast")}})),
            "Configuration failed: Expected field 'speed' to be of type <number>. Actual type was: <string>");
  // Arrays have no name of their own in these messages and share the label that functions get in
  // the next check.
  EXPECT_EQ(Failure(object, CreateLuaTable({{"area", CreateLuaArray({CreateLuaNumber(1)})}})),
            "Configuration failed: Expected field 'area' to be of type <table>. Actual type was: <unknown or "
            "unsupported>");
  EXPECT_EQ(Failure(object, CreateLuaTable({{"onHit", CreateLuaBoolean(true)}})),
            "Configuration failed: Expected field 'onHit' to be of type <unknown or unsupported>. Actual type was: "
            "<boolean>");
  EXPECT_EQ(Failure(object, CreateLuaArray({CreateLuaNumber(1)})),
            "Configuration failed: expected a table with named entries");
  // None of the refused values above reached the speed action.
  EXPECT_EQ(object.speed, 0.0);
  EXPECT_EQ(object.typeToString(LuaTypeInfo::BOOLEAN), "<boolean>");
}

TEST(ConfigurableDeathTest, UnknownKeyEndsTheProcessWithStatusOne) {
  Configured object;
  std::unique_ptr<LuaMember> table(CreateLuaTable({{"colour", CreateLuaNumber(1)}}));
  // The statement runs in a child process, so its exit does not end the test run.
  EXPECT_EXIT(object.runConfigurationFor(table.get()), ::testing::ExitedWithCode(1), "");
}

} // namespace
