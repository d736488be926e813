// A yes/no dialog from the sample content through the real renderer under Xvfb.
#include "support/glfixture.h"
#include "resources/screenkeys.h"
#include "ui/yesnodlg.h"

#include <epoxy/gl.h>

namespace Velkor::UI {
namespace {

using Tests::FrameColours;
using Tests::Near;
using Tests::Pixels;
using Tests::Rgb;

class DialogSmokeTest : public Tests::SampleGlTest {};

TEST_F(DialogSmokeTest, TheDialogHasABlackInteriorAFramedBorderAndItsAnswers) {
  YesNoDlg dialog(&context, "Open the gate?");  // a window 10 x 6 cells at (-4.5, 3.25)
  frameOverRed([&] { dialog.update(0.0); });

  for (const Rgb& p : Pixels(-3.3f, 0.4f, -1.8f, 1.4f)) ASSERT_TRUE(Near({0, 0, 0}, p)) << "interior";
  for (const Rgb& p : Pixels(-6.0f, 0.0f, -5.4f, 1.0f)) ASSERT_TRUE(Near({255, 0, 0}, p)) << "outside";

  // Inside the top edge tile at column 4 of the window, away from its seams.
  const std::vector<Rgb> edge = FrameColours(BORDER, 1);
  bool framed = false;
  for (const Rgb& p : Pixels(-0.9f, 3.0f, -0.1f, 3.7f)) {
    bool known = false;
    for (const Rgb& colour : edge) known = known || Near(colour, p);
    ASSERT_TRUE(known) << p[0] << "," << p[1] << "," << p[2];
    framed = framed || !Near({0, 0, 0}, p);
  }
  EXPECT_TRUE(framed) << "the frame line shows";

  for (float row : {0.0f, -1.0f}) {
    int lit = 0;
    for (const Rgb& p : Pixels(-1.0f, row - 0.3f, 1.0f, row + 0.3f)) lit += p[0] > 200 && p[1] > 200 && p[2] > 200;
    EXPECT_GT(lit, 0) << "text in the row at " << row;
  }
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

} // namespace
} // namespace Velkor::UI
