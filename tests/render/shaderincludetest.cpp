/*
 * Checks the text produced when shader files include one another: a generated header, a banner for
 * each file and a marker on return to the including file. Each file is expanded once, which also
 * ends the cycle between a.glsl and b.glsl.
 */
#include "render/shaderprogram.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

TEST(ShaderIncludes, ExpandEveryFileOnceAndMarkTheBoundaries) {
  Tests::TempDir dir;
  Tests::ScopedCwd cwd(dir.path());
  // The first include is expanded and the second dropped as a repeat. The indented one stays as
  // plain text, because a directive must start its line.
  dir.write("a.glsl", "line a1\n#include \"b.glsl\"\n#include \"b.glsl\"\n  #include \"b.glsl\"\nline a2");
  dir.write("b.glsl", "line b1\n#include \"a.glsl\"\n");

  const std::string expected =
      "/*\n * AUTO GENERATED GLSL SHADER\n * You can dump this code and see the generated\n"
      " * code that actually gets compiled, but changing\n * the content of this file is a waste of your time\n"
      " */\n\n"
      "\n\n/*\n * a.glsl\n */\n\n"
      "line a1\n"
      "\n\n/*\n * b.glsl\n * NOTE: included from a.glsl\n */\n\n"
      "line b1\n"
      "\n/* Back in file a.glsl */\n"
      "  #include \"b.glsl\"\n"
      "line a2\n";
  EXPECT_EQ(readFileWithPossibleIncludes("a.glsl"), expected);
}

TEST(ShaderIncludes, AMissingFileGivesOnlyItsHeaderAndAShortIncludeLineFails) {
  Tests::TempDir dir;
  Tests::ScopedCwd cwd(dir.path());
  EXPECT_NE(readFileWithPossibleIncludes("none.glsl").find("\n\n/*\n * none.glsl\n */\n\n"), std::string::npos);
  // With nothing after the directive there is no file name to cut out, so the string access
  // throws.
  dir.write("short.glsl", "#include\n");
  EXPECT_THROW(readFileWithPossibleIncludes("short.glsl"), std::out_of_range);
}

} // namespace
} // namespace Velkor
