#include "frontend/frontendfixture.h"

#include "app/utf8.h"
#include "profile/profileapi.h"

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

} // namespace Velkor::Tests
