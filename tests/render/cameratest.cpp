/*
 * Checks where a camera ends up after it is pointed, clamped, tracked or eased. Room builds a
 * camera with level and view bounds, and View reads back the centre and box, so the tests mostly
 * compare positions, while the isLerping queries tell an ease from a jump. An ease keeps its
 * start, target and elapsed time between calls, so each step in a test depends on the ones before
 * it.
 */
#include <gtest/gtest.h>

#include "physics/phys.h"
#include "render/camera.h"

namespace Velkor {
namespace {

Camera Room(Bounds level, Bounds view) {
  Camera camera;
  camera.setLevelBounds(level);
  camera.setViewBounds(view);
  return camera;
}

ViewPort View(const Camera& camera) {
  ViewPort view;
  camera.getViewPort(&view);
  return view;
}

TEST(CameraTest, HorizontalClampPinsInsideTheViewBounds) {
  struct Case {
    float viewMinX, viewMaxX, x, centre;
  };
  // The centre is kept half a unit inside the view bounds: with 0.5 to 9.5, x = 0.5 becomes 1.0
  // and 9.5 becomes 9.0. The last case widens the bounds to 0 and 10, so the same x = 0.5 stays
  // put.
  const Case cases[] = {
      {0.5f, 9.5f, 0.5f, 1.0f}, {0.5f, 9.5f, 5.0f, 5.0f}, {0.5f, 9.5f, 9.5f, 9.0f}, {0.0f, 10.0f, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    Camera camera = Room({0, -10, 10, 10}, {c.viewMinX, -10, c.viewMaxX, 10});
    camera.lookAt({c.x, 0});
    EXPECT_FLOAT_EQ(View(camera).x, c.centre) << c.x;
  }
}

TEST(CameraTest, NarrowRoomsPinAndUnboundedCamerasFollow) {
  Camera camera = Room({0, 0, 1.5f, 2.0f}, {0.25f, 0, 1.25f, 2.0f});
  // The view bounds are 1 wide and leave a single possible x, their middle at 0.75. Even 0.7, a
  // point inside the room, is moved there.
  for (float p : {-5.0f, 0.7f, 5.0f}) {
    camera.lookAt({p, p});
    EXPECT_FLOAT_EQ(View(camera).x, 0.75f);
    EXPECT_FLOAT_EQ(View(camera).y, 1.0f);
  }
  camera.respectBounds(false, false);
  camera.lookAt({-5, 7});
  EXPECT_FLOAT_EQ(View(camera).x, -5.0f);
  EXPECT_FLOAT_EQ(View(camera).y, 7.0f);
}

TEST(CameraTest, ViewPortBox) {
  Camera camera;
  camera.respectBounds(false, false);
  camera.lookAt({2, -1});
  const ViewPort view = View(camera);
  // The box starts at its top left corner with y pointing up: 2 - 1.5 = 0.5 and -1 + 1.5 = 0.5.
  EXPECT_EQ(view.box, (BoundingBox{0.5f, 0.5f, 3, 3}));
}

class TrackingTest : public ::testing::Test {
protected:
  void SetUp() override {
    camera = Room({-20, -20, 20, 20}, {-20, -20, 20, 20});
    body.bb = {3, 0.5f, 0.1f, 0.2f};
    camera.realignForNewScene({3, 0});
    camera.track(&body, 3, 1.0, false); // settles at x = 3
  }

  Camera camera;
  PhysicalProperties body;
};

TEST_F(TrackingTest, SmallStepsFollowAndJumpsEase) {
  camera.track(&body, 3.05f, 1 / 60.0, false);
  EXPECT_FLOAT_EQ(View(camera).x, 3.05f);
  EXPECT_FALSE(camera.isLerpingX());

  // The step of 0.05 above was followed at once; this one of 0.15 is large enough to start an
  // ease.
  camera.track(&body, 3.2f, 0.125, false);
  EXPECT_TRUE(camera.isLerpingX());
  camera.track(&body, 3.2f, 0.125, false);
  camera.track(&body, 3.2f, 0.125, false);
  EXPECT_NEAR(View(camera).x, 3.125f, 1e-5); // halfway from 3.05 after 0.375 s
  for (int i = 0; i < 4; ++i) camera.track(&body, 3.2f, 0.125, false);
  EXPECT_FLOAT_EQ(View(camera).x, 3.2f);
  EXPECT_FALSE(camera.isLerpingX());
}

TEST_F(TrackingTest, VerticalFollowCatchesUpAndHoldsNearTheEdges) {
  body.velocity = {0, 1};
  camera.track(&body, 3, 0.1, false);
  // Velocity 1 over 0.1 s gives 0.1; the other 0.04 is catch-up towards the body, whose top at 0.5
  // lies above the centre.
  EXPECT_NEAR(View(camera).y, 0.14f, 1e-6);

  // Without vertical velocity there is no catch-up either, although the body is still above the
  // centre.
  body.velocity = {0, 0};
  camera.track(&body, 3, 0.1, false);
  EXPECT_NEAR(View(camera).y, 0.14f, 1e-6);

  body.carriedVelocity = {0, -1};
  camera.track(&body, 3, 0.1, true);
  EXPECT_NEAR(View(camera).y, 0.04f, 1e-6); // top lies above the centre: no catch-up

  // The lower bound now meets the bottom of the body, 0.5 - 0.2 = 0.3. The camera then ignores the
  // upward velocity and is not pulled up to the new bound.
  camera.setViewBounds({-20, 0.3f, 20, 20});
  body.velocity = {0, 1};
  camera.track(&body, 3, 0.1, false);
  EXPECT_NEAR(View(camera).y, 0.04f, 1e-6);
}

TEST(CameraLerpTest, RealignRestartsFromTheCentre) {
  Camera camera;
  camera.respectBounds(false, false);
  camera.realignForNewScene({1, 0});
  EXPECT_FLOAT_EQ(camera.lerpX(2, 1.0), 2.0f); // settles
  camera.lookAt({2, 0});
  camera.realignX();
  EXPECT_FLOAT_EQ(camera.lerpX(2, 0.1), 2.0f);
  camera.lookAt({1.5f, 0});
  camera.realignX();
  EXPECT_FLOAT_EQ(camera.lerpX(2, 0.375), 1.75f);
}

TEST(CameraLerpTest, VerticalEaseRestartsOnlyOnRealChanges) {
  Camera camera;
  camera.respectBounds(false, false);
  camera.restartLerpY(0, 1);
  // A target only 0.00005 away counts as unchanged, so the ease runs on. lerpY returns a value
  // without moving the camera, which is why the restart below begins at 0 again.
  EXPECT_NEAR(camera.lerpY(1.00005f, 0.25), 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(camera.lerpY(1.001f, 0.25), 0.0f); // restarted with elapsed 0 from the centre
  EXPECT_FLOAT_EQ(camera.lerpY(1.001f, 0.6), 1.001f);
}

TEST(CameraLerpTest, SmoothStepToEasesBothAxesThenClamps) {
  Camera camera = Room({0, 0, 10, 10}, {0, 0, 10, 10});
  camera.realignForNewScene({5, 5});
  camera.smoothStepTo({5, 5}, 1.0);
  EXPECT_FALSE(camera.isLerping());
  camera.smoothStepTo({6, 6}, 0.25);
  EXPECT_TRUE(camera.isLerping());
  camera.smoothStepTo({6, 6}, 0.25);
  EXPECT_FLOAT_EQ(View(camera).y, 5.5f);
  for (int i = 0; i < 4; ++i) camera.smoothStepTo({6, 6}, 0.25);
  EXPECT_FLOAT_EQ(View(camera).x, 6.0f);
  EXPECT_FLOAT_EQ(View(camera).y, 6.0f);
  EXPECT_FALSE(camera.isLerping());
}

} // namespace
} // namespace Velkor
