/*
 * Gives both front-end fixtures a temporary profile folder and the sample configuration before a
 * test body runs, and clears the configuration afterwards. The headless fixture does this in its
 * constructor and destructor, the renderer one in set-up and tear-down, nested inside the base
 * fixture's own. The helpers then step an area or a drawing callback frame by frame, and the
 * renderer's last image comes back as pixels.
 */
#include "frontend/frontendfixture.h"

#include "core/utf8.h"
#include "profile/profileapi.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace Velkor::Tests {

FrontEndTest::FrontEndTest() {
  ProfileApi::UsePath(Utf8::ToWide(user.path()));
  ProfileApi::UseConfiguration("data/config.json");
}

FrontEndTest::~FrontEndTest() { ProfileApi::ClearConfiguration(); }

void FrontEndTest::frames(Area& area, int n, double dt) {
  for (int i = 0; i < n; ++i) {
    area.advance(dt);
    area.render();
  }
}

void FrontEndTest::makeSlot(int slot, const std::string& name) const {
  ASSERT_TRUE(ProfileApi::CreateProfile(static_cast<ProfileNumber::Profile>(slot), name));
}

std::string FrontEndTest::slotPath(int slot) const {
  return user.file(ProfileApi::ProfileFilename(static_cast<ProfileNumber::Profile>(slot)));
}

void FrontEndGlTest::SetUp() {
  SampleGlTest::SetUp();
  context.audio = &sounds;
  context.events = &events;
  ProfileApi::UsePath(Utf8::ToWide(user.path()));
  ProfileApi::UseConfiguration("data/config.json");
}

void FrontEndGlTest::TearDown() {
  ProfileApi::ClearConfiguration();
  SampleGlTest::TearDown();
}

std::vector<Rgb> FrontEndGlTest::show(const std::function<void()>& frame, int n, float x0, float y0, float x1,
                                      float y1) {
  // With n = 0 nothing is drawn, and the read below returns the image the previous call left.
  for (int i = 0; i < n; ++i) {
    renderer->begin();
    frame();
    renderer->end();
  }
  renderer->bindOffscreenImageForReading();
  std::vector<Rgb> pixels = Pixels(x0, y0, x1, y1);
  glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  return pixels;
}

// A pixel near several of the colours still counts once, so the result is at most pixels.size().
int FrontEndGlTest::Matching(const std::vector<Rgb>& pixels, const std::vector<Rgb>& colours) {
  return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](const Rgb& p) {
    return std::any_of(colours.begin(), colours.end(), [&](const Rgb& c) { return Near(c, p); });
  }));
}

} // namespace Velkor::Tests
