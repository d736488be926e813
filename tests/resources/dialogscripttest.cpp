#include "resources/dialogscript.h"

#include <gtest/gtest.h>

using namespace Velkor::IO;

TEST(DialogScript, TypesAtTheSpeedInForce) {
  DialogScript script({DialogPiece("Elder", {"0123456789"}, -1.0)}, 0.05);
  script.update(0.201);
  EXPECT_EQ(script.characters(), 4);
  EXPECT_FALSE(script.awaitingInput());
  script.update(0.299);
  EXPECT_EQ(script.characters(), 10);
  EXPECT_TRUE(script.awaitingInput());

  const struct {
    double pieceSpeed;
    int expected; // characters after 0.36 s at a default of 0.05
  } speeds[] = {{0.0, 7}, {-1.0, 7}, {0.1, 3}};
  for (const auto& s : speeds) {
    DialogScript piece({DialogPiece("A", {"0123456789"}, s.pieceSpeed)}, 0.05);
    piece.update(0.36);
    EXPECT_EQ(piece.characters(), s.expected) << s.pieceSpeed;
  }

  DialogScript twoByte({DialogPiece("A", {"\xC3\xA4" "b"}, 1.0)}, 1.0);
  twoByte.update(2.0);
  EXPECT_FALSE(twoByte.awaitingInput()); // bytes are counted, not letters
}

TEST(DialogScript, ConfirmCompletesThenMovesOn) {
  DialogScript script({DialogPiece("Elder", {"first line", "second"}, -1.0), DialogPiece("Smith", {"third"}, -1.0)},
                      0.03);
  // A confirm completes a typing line, whatever the rounding of length x speed.
  script.moveToNext();
  EXPECT_TRUE(script.awaitingInput());
  EXPECT_EQ(script.currentLine(), "first line");
  script.moveToNext();
  EXPECT_EQ(script.currentLine(), "second");
  EXPECT_EQ(script.characters(), 0);
  script.moveToNext();
  script.moveToNext();
  EXPECT_EQ(script.currentLine(), "third");
  EXPECT_EQ(script.actor(), "Smith");
  script.moveToNext();
  script.moveToNext();
  EXPECT_TRUE(script.isDone());
  EXPECT_EQ(script.currentLine(), "third"); // still answers after the end
  EXPECT_EQ(script.actor(), "Smith");
}

TEST(DialogScript, LineSelectionAndGuards) {
  DialogScript script({DialogPiece("Healer", {"a", "b", "c"}, -1.0)}, 0.05);
  script.line(99);
  EXPECT_EQ(script.currentLine(), "c");
  script.line(-4);
  EXPECT_EQ(script.currentLine(), "a");
  script.line(1);
  script.restartCurrent();
  EXPECT_EQ(script.currentLine(), "a");
  script.skip();
  EXPECT_TRUE(script.isDone());

  // A speed of 0 or less shows the whole line at once.
  for (double speed : {0.0, -2.0}) {
    DialogScript instant({DialogPiece("A", {"hello"}, -1.0)}, speed);
    EXPECT_EQ(instant.characters(), 5);
    EXPECT_TRUE(instant.awaitingInput());
  }

  // Pieces without lines, and no pieces at all, read as empty lines.
  DialogScript empty({DialogPiece("A", {}, -1.0), DialogPiece("B", {"x"}, -1.0)}, 0.05);
  EXPECT_EQ(empty.currentLine(), "");
  empty.line(3);
  empty.moveToNext();
  EXPECT_EQ(empty.currentLine(), "x");
  DialogScript none({}, 0.05);
  EXPECT_EQ(none.actor(), "");
  none.moveToNext();
  EXPECT_TRUE(none.isDone());
}
