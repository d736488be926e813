/*
 * Checks who owns LuaMember trees and how their values may be read: pool use, deep copies, refused
 * reads, cut texts and shared Lua functions. Deleting a root frees its children, so the tests own
 * only roots. Nested() supplies the tree for the pool and clone tests.
 */
#include "core/exceptions.h"
#include "scripting/scriptfixture.h"
#include "scripting/luafunction.h"
#include "scripting/luastack.h"
#include "scripting/luastate.h"

#include <gtest/gtest.h>

using namespace Velkor;
using namespace Velkor::Scripting;
using Velkor::Tests::Describe;

namespace {

// The pool is shared by the whole process, so only differences between two readings mean anything.
uint64_t PoolBytes() { return PoolAllocator<LuaMember>::get().bytesUsed(); }

LuaMember* Nested() {
  LuaMember* inner = CreateLuaArray({CreateLuaNumber(1), nullptr, CreateLuaString("c")});
  return CreateLuaTable({{"list", inner}, {"flag", CreateLuaBoolean(false)}, {"sub", CreateLuaTable({})}});
}

} // namespace

TEST(LuaMemberTest, DeletingATreeReturnsEveryBlockToThePool) {
  const uint64_t before = PoolBytes();
  LuaMember* tree = Nested();
  // Six blocks: the outer table, the list, its number and its text, the flag and the empty sub
  // table. The hole is a null pointer and takes none.
  EXPECT_EQ(PoolBytes() - before, 6 * PoolAllocator<LuaMember>::get().objectSize());
  delete tree;
  EXPECT_EQ(PoolBytes(), before);
}

TEST(LuaMemberTest, CloneIsDeepAndKeepsHoles) {
  EXPECT_EQ(Clone(nullptr), nullptr);
  std::unique_ptr<LuaMember> source(Nested());
  std::unique_ptr<LuaMember> copy(Clone(source.get()));
  EXPECT_EQ(Describe(copy.get()), "{flag=false,list=[1,_,'c'],sub={}}");
  EXPECT_NE(copy->at("list"), source->at("list"));
  // The table holds plain pointers, so the entry has to be erased once its value is deleted;
  // otherwise deleting the source would free it twice.
  delete source->at("flag");
  source->table().erase("flag");
  EXPECT_EQ(Describe(copy.get()), "{flag=false,list=[1,_,'c'],sub={}}");
}

TEST(LuaMemberTest, SlotsAreReadOnlyAsTheirKind) {
  std::unique_ptr<LuaMember> number(CreateLuaNumber(2));
  EXPECT_EQ(number->number(), 2.0);
  EXPECT_THROW(number->text(), EngineException);
  EXPECT_THROW(number->table(), EngineException);
  std::unique_ptr<LuaMember> text(CreateLuaString("2"));
  // Written out instead of EXPECT_THROW because the message matters too; FAIL() is reached only if
  // nothing was thrown.
  try {
    text->number();
    FAIL();
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.what(), "Expected a script value of type number but found string");
  }
  EXPECT_THROW(text->at("x"), EngineException);
}

TEST(LuaMemberTest, TextsEndAtTheirFirstZero) {
  std::unique_ptr<LuaMember> empty(CreateLuaString(""));
  EXPECT_EQ(empty->text(), "");
  // The length is given because a plain literal would already end at the zero. All five characters
  // go in and "ab" comes out.
  std::unique_ptr<LuaMember> cut(CreateLuaString(std::string("ab\0cd", 5)));
  EXPECT_EQ(cut->text(), "ab");
  const LuaMember byValue = LuaMember::String("whole");
  EXPECT_EQ(byValue.text(), "whole");
  EXPECT_EQ(LuaMember::Number(1.5).number(), 1.5);
  EXPECT_TRUE(LuaMember::Boolean(true).boolean());
}

TEST(LuaMemberTest, ClonedFunctionsShareOneRegistryReference) {
  // Declared first so that it is destroyed last: the function values refer to its registry.
  LuaState lua;
  lua_State* L = lua.get();
  luaL_dostring(L, "return function() return 7 end");
  std::unique_ptr<LuaMember> original(CreateLuaFunc(TakeFunction(L)));
  // Kept as a number, because the slot is looked up again after both holders are gone.
  const int ref = original->function()->ref();
  std::unique_ptr<LuaMember> copy(Clone(original.get()));
  EXPECT_EQ(copy->function().get(), original->function().get());
  original.reset();
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  EXPECT_TRUE(lua_isfunction(L, -1)) << "still referenced by the clone";
  lua_pop(L, 1);
  const auto results = copy->function()->call({});
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0]->number(), 7.0);
  copy.reset();
  // Lua may reuse a freed slot for its own bookkeeping, so the check asks for "not a function" and
  // not for nil.
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  EXPECT_FALSE(lua_isfunction(L, -1)) << "released with the last holder";
}
