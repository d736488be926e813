// A binding recognises its own table by identity; any other table that holds the binding's
// object at key 0 is still taken as its own, and the store is read with numbers as keys too.
#include "scriptfixture.h"

#include <gtest/gtest.h>

namespace {

using BinderTest = Velkor::Tests::ScriptTest;
using Velkor::Tests::LUA_TRY;

TEST_F(BinderTest, ATableHoldingTheBindingsObjectCountsAsItsOwn) {
  auto env = room("room", LUA_TRY + R"(
    function main()
      local copy = {[0] = localStore[0]}
      localStore.set(copy, "copied", 1)
      local other = {[0] = log[0]}
      localStore:set("other", try(localStore.set, other, "k", 2))
      localStore:set(7, "seven")
      localStore:set("number", localStore:get(7) .. localStore:get("7"))
    end)");
  EXPECT_EQ(stored("copied"), "1");
  EXPECT_EQ(stored("other"), "'Did you mean 'localStore:set(...)' instead of 'localStore.set(...)'?'");
  EXPECT_EQ(stored("number"), "'sevenseven'");
}

} // namespace
