/*
 * Runs the area transitions against fake rooms and a fake player that only store what they are
 * told, next to a real Camera. A transition is built with both rooms, then advanced by fixed time
 * steps, and the tests compare the offsets, positions and call counts it leaves behind. Slides
 * move both rooms side by side, the curtain goes through numbered phases and sends script events,
 * and the dummy does its work in the constructor. Room bounds read left, bottom, right, top; boxes
 * have their top left corner first and extend downwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>

#include "core/eventaggregator.h"
#include "physics/phys.h"
#include "render/areatransitions.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor {
namespace {

constexpr double FRAME = 1.0 / 60.0;

class FakeRoom : public TransitionRoom {
public:
  FakeRoom(std::string file, Bounds bounds, std::string backdrop) : file_(std::move(file)), bounds_(bounds), backdrop_(std::move(backdrop)) {}

  // A portal or door surface whose body has the box.
  void addPortal(std::map<std::string, Surface*>& table, const std::string& id, BoundingBox box) {
    // The surface and the table keep plain pointers, so bodies and surfaces are allocated one by
    // one: their addresses stay valid when the vectors grow.
    bodies_.push_back(std::make_unique<PhysicalProperties>());
    bodies_.back()->bb = box;
    surfaces_.emplace_back(new Surface(ScriptParameters(), glm::vec4(1.0f), bodies_.back().get()));
    surfaces_.back()->body = bodies_.back().get();
    table[id] = surfaces_.back().get();
  }

  Bounds levelBounds() const override { return bounds_; }
  Bounds viewBounds() const override { return bounds_; }
  void setTranslation(const Vector2& offset) override { translation = offset; }
  void setBackdropTranslation(const Vector2& offset) override { backdropTranslation = offset; }
  void render() override { ++renders; }
  void renderStatic() override { ++staticRenders; }
  void detachPlayer() override { ++detaches; }
  // An id that was not added throws std::out_of_range, so a wrong lookup fails the test instead of
  // returning null.
  Surface* edgePortalById(const std::string& id) override { return edge.at(id); }
  Surface* genericPortalById(const std::string& id) override { return doors.at(id); }
  std::string file() const override { return file_; }
  std::string getBackdropKey() const override { return backdrop_; }

  std::map<std::string, Surface*> edge;
  std::map<std::string, Surface*> doors;
  Vector2 translation;
  Vector2 backdropTranslation;
  int renders = 0;
  int staticRenders = 0;
  int detaches = 0;

private:
  std::string file_;
  Bounds bounds_;
  std::string backdrop_;
  // Declared before the surfaces, so the bodies are destroyed after the surfaces that point to
  // them.
  std::vector<std::unique_ptr<PhysicalProperties>> bodies_;
  std::vector<std::unique_ptr<Surface>> surfaces_;
};

// The body's box is the only store of the position, so changes made through getProperty() and
// through the setters agree. The drawing offset and the ground height are separate and do not
// follow it.
class FakePlayer : public TransitionPlayer {
public:
  FakePlayer() { body.bb = {0, 0, 0.1f, 0.2f}; }
  // The method is const but callers need a body they can change. The cast is valid as long as the
  // player object itself is not declared const.
  PhysicalProperties* getProperty() const override { return const_cast<PhysicalProperties*>(&body); }
  Vector2 position() const override { return Vector2(body.bb.x, body.bb.y); }
  void setPosition(const Vector2& p) override { body.bb.x = p.x, body.bb.y = p.y; }
  void setPositionX(float x) override { body.bb.x = x; }
  void setPositionY(float y) override { body.bb.y = y; }
  float getPositionX() const override { return body.bb.x; }
  float getPositionY() const override { return body.bb.y; }
  void setTranslation(const Vector2& offset) override { translation = offset; }
  Vector2 lastKnownGroundPosition() const override { return Vector2(body.bb.x, ground); }
  void setGroundPosition(float y) override { ground = y; }
  void moveGroundPositionBy(float dy) override { ground += dy; }
  float getDirectionOffset() override { return 0.05f; }
  void releaseAllKeys() override { ++releases; }

  PhysicalProperties body;
  Vector2 translation;
  float ground = 0.0f;
  int releases = 0;
};

TEST(SlideTransitionTest, DirectionFollowsThePortalShape) {
  struct Case {
    BoundingBox portal;
    SlideAreaTransition::Direction direction;
  };
  const Case cases[] = {
      {{1.0f, 1.95f, 0.16f, 0.1333f}, SlideAreaTransition::TOP},     // 2 cells wide, 1 high, at the top
      {{0.0f, 1.2f, 0.08f, 0.4f}, SlideAreaTransition::LEFT},         // 1 wide, 3 high, left of the middle
      {{3.9f, 1.2f, 0.08f, 0.4f}, SlideAreaTransition::RIGHT},
      {{1.0f, 0.1f, 0.08f, 0.1333f}, SlideAreaTransition::BOTTOM}, // square: vertical
  };
  // The portal of the old room alone varies, while the one in the new room stays the same. Its
  // shape is compared in grid cells, not in units: 0.08 by 0.1333 is one cell by one, which counts
  // as vertical although it is taller in units. The half of the room it lies in then picks the
  // side: x 3.9 is right of the middle at 2, y 0.1 below the middle at 1.
  for (const auto& c : cases) {
    FakeRoom from("a.level", {0, 0, 4, 2}, "SKY");
    FakeRoom to("b.level", {0, 0, 4, 2}, "SKY");
    from.addPortal(from.edge, "out", c.portal);
    to.addPortal(to.edge, "in", {0, 1, 0.08f, 0.4f});
    FakePlayer player;
    Camera camera;
    SlideAreaTransition slide("out", "in", "b.level", &player, &camera, &from, &to);
    EXPECT_EQ(slide.direction(), c.direction);
  }
}

TEST(SlideTransitionTest, RightSlideEndsIn54FramesInTheNewRoom) {
  FakeRoom from("a.level", {0, 0, 4, 2}, "SKY");
  FakeRoom to("b.level", {0, 0, 4, 2}, "CAVE");
  from.addPortal(from.edge, "out", {3.9f, 1.2f, 0.08f, 0.4f});
  to.addPortal(to.edge, "in", {0.0f, 1.2f, 0.08f, 0.4f});
  FakePlayer player;
  player.setPosition(Vector2(3.8f, 0.5f));
  player.setGroundPosition(0.3f);
  Camera camera;
  // The bounds are set before the camera is placed, so it starts from a position that already
  // respects them.
  camera.setLevelBounds(from.levelBounds());
  camera.setViewBounds(from.viewBounds());
  camera.realignForNewScene({3.0f, 1.0f});

  std::unique_ptr<AreaTransition> slide(AreaTransition::Create("out", "in", "b.level", &player, &camera, &from, &to,
                                                                nullptr, "", AreaTransition::SLIDE));
  slide->advance(FRAME); // the camera already rests: the slide starts at once
  slide->render();
  int frames = 0;
  // The cap turns a slide that never ends into a wrong count instead of a hang.
  while (!slide->finished() && frames < 100) {
    slide->advance(FRAME);
    slide->render();
    ++frames;
  }
  // At 2.25 units a second a frame moves 0.0375: 53 frames cover 1.9875 units and 54 cover 2.025,
  // the first total past 2.
  EXPECT_EQ(frames, 54);
  EXPECT_LT(from.translation.x, -2.0f); // the old room keeps its last offset
  EXPECT_EQ(to.translation.x, 0.0f);
  EXPECT_EQ(to.backdropTranslation.x, 0.0f);
  EXPECT_EQ(player.translation.x, 0.0f);
  EXPECT_FLOAT_EQ(player.getPositionX(), 0.0f + 0.1f); // to.minX + w
  // Both portals lie at the same height, so the player's y needs no correction.
  EXPECT_FLOAT_EQ(player.getPositionY(), 0.5f);
  ViewPort view;
  camera.getViewPort(&view);
  EXPECT_FLOAT_EQ(view.x, 0.5f); // pinned 0.5 inside the new room's left view bound
  EXPECT_FLOAT_EQ(view.y, 1.0f);
  EXPECT_GE(from.detaches, 2);
}

// A constructor has no address to put in a table, so this wrapper gives all four slide classes one
// function pointer type. The caller owns the result.
template <typename Slide>
AreaTransition* MakeSlide(const EdgePortalData& portals, TransitionPlayer* player, Camera* camera, TransitionRoom* from,
                          TransitionRoom* to, float cross) {
  return new Slide(portals, player, camera, from, to, cross);
}

// The four slides proper, each from a room (0, 0)-(4, 2) into one (-1, -0.5)-(3, 2.5) with the
// other room 0.25 across: a frame of 0.2 s moves 0.45 screen units, the fifth ends the slide.
TEST(SlideTransitionTest, EachDirectionMovesRoomsPlayerAndCamera) {
  using Make = AreaTransition* (*)(const EdgePortalData&, TransitionPlayer*, Camera*, TransitionRoom*,
                                   TransitionRoom*, float);
  struct Case {
    const char* name;
    Make make;
    // After the first frame.
    Vector2 from, to, player, fromBackdrop, toBackdrop;
    // At the end.
    Vector2 fromEnd, position, view;
    float ground;
  };
  // The new room starts edge to edge with the old one. Going right, its left edge at -1 must meet
  // 4, an offset of 5, and one frame leaves 5 - 0.45 = 4.55; going up, -0.5 must meet 2, so 2.5 -
  // 0.45 = 2.05. A differing backdrop starts 2 units away whatever the bounds, hence 1.55. The
  // player moves a little less than the rooms, 0.9 of the step sideways and 0.85 up or down, and
  // so drifts towards the new room.
  const Case cases[] = {
      {"left", MakeSlide<SlideToLeftAreaTransition>, {0.45f, 0}, {-2.55f, 0.25f}, {0.405f, 0}, {0.45f, 0},
       {-1.55f, 0}, {2.25f, 0}, {2.8f, 0.55f}, {2.8f, 0.75f}, 0.35f},
      {"right", MakeSlide<SlideToRightAreaTransition>, {-0.45f, 0}, {4.55f, 0.25f}, {-0.405f, 0}, {-0.45f, 0},
       {1.55f, 0}, {-2.25f, 0}, {-0.9f, 0.55f}, {-0.9f, 0.75f}, 0.35f},
      {"top", MakeSlide<SlideToTopAreaTransition>, {0, -0.45f}, {0.25f, 2.05f}, {0, -0.3825f}, {0, -0.45f},
       {0, 1.55f}, {0, -2.25f}, {0.75f, -0.2f}, {1.75f, -0.3f}, -0.3f},
      {"bottom", MakeSlide<SlideToBottomAreaTransition>, {0, 0.45f}, {0.25f, -2.05f}, {0, 0.3825f}, {0, 0.45f},
       {0, -1.55f}, {0, 2.25f}, {0.75f, 2.4f}, {1.75f, 2.4f}, 2.4f},
  };
  constexpr float EPS = 1e-5f;
  const auto expectNear = [](const Vector2& actual, const Vector2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, EPS) << what;
    EXPECT_NEAR(actual.y, expected.y, EPS) << what;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool sameBackdrop : {false, true}) {
      FakeRoom from("a.level", {0, 0, 4, 2}, "SKY");
      FakeRoom to("b.level", {-1, -0.5f, 3, 2.5f}, sameBackdrop ? "SKY" : "CAVE");
      FakePlayer player;
      player.setPosition(Vector2(1.0f, 0.8f));
      player.setGroundPosition(0.6f);
      Camera camera;
      // Without bounds the camera shows the position the slide gave it; otherwise pinning to a
      // room's edge could hide a wrong value.
      camera.respectBounds(false, false);
      camera.realignForNewScene({2.0f, 1.0f});
      // These rooms have no portals: the sideways distance between them is handed in as 0.25
      // instead of being worked out from a pair.
      const std::unique_ptr<AreaTransition> slide(
          c.make({"out", "in", "a.level", "b.level"}, &player, &camera, &from, &to, 0.25f));

      slide->advance(0.2);
      expectNear(from.translation, c.from, "old room");
      expectNear(to.translation, c.to, "new room");
      expectNear(player.translation, c.player, "player");
      // The backdrops part only when the rooms show different ones.
      expectNear(from.backdropTranslation, sameBackdrop ? Vector2() : c.fromBackdrop, "old backdrop");
      expectNear(to.backdropTranslation, sameBackdrop ? Vector2() : c.toBackdrop, "new backdrop");

      // Four frames move 1.8 units, still short of the 2 to cover, so the slide must not be
      // finished before the fifth.
      for (int frame = 2; frame <= 5; ++frame) {
        EXPECT_FALSE(slide->finished()) << frame;
        slide->advance(0.2);
      }
      EXPECT_TRUE(slide->finished());
      // The old room keeps the overshoot, 5 * 0.45 = 2.25, while the new room, its backdrop and
      // the player must return to exactly zero.
      expectNear(from.translation, c.fromEnd, "old room at the end");
      expectNear(to.translation, Vector2(), "new room at the end");
      expectNear(to.backdropTranslation, Vector2(), "new backdrop at the end");
      expectNear(player.translation, Vector2(), "player at the end");
      // The position is now in the new room's coordinates, so the direction across the slide loses
      // 0.25: going left, the player's y goes from 0.8 to 0.55, the ground from 0.6 to 0.35 and
      // the camera from 1 to 0.75. Along the slide the camera ends at the player's x, or at the
      // ground height when going up or down.
      expectNear(player.position(), c.position, "player position");
      EXPECT_NEAR(player.ground, c.ground, EPS);
      ViewPort view;
      camera.getViewPort(&view);
      expectNear(Vector2(view.x, view.y), c.view, "camera");
    }
  }
}

// Records events in order, with one entry in each list per event so that equal indices belong
// together. An event without data gets an empty id; data without an "id" entry would throw.
class ScriptEvents : public SubscribeTo<Event::ScriptEvent> {
public:
  void handle(const Event::ScriptEvent& event) override {
    names.push_back(event.name);
    ids.push_back(event.data ? event.data->at("id")->text() : "");
  }
  std::vector<std::string> names;
  std::vector<std::string> ids;
};

TEST(CurtainTransitionTest, PhasesAndScriptEvents) {
  FakeRoom from("a.level", {0, 0, 4, 2}, "SKY");
  FakeRoom to("b.level", {0, 0, 4, 2}, "SKY");
  to.addPortal(to.doors, "door-b", {1.0f, 1.0f, 0.2f, 0.4f});
  FakePlayer player;
  Camera camera;
  EventAggregator events;
  ScriptEvents recorder;
  events.subscribe<Event::ScriptEvent>(&recorder);
  std::vector<float> curtain;
  // Only the target door exists; the old room has no "door-a", so looking that one up would throw.
  CurtainTransition transition("door-a", "door-b", "b.level", &player, &camera, &from, &to,
                               [&](float amount) { curtain.push_back(amount); }, &events);

  // Advances and draws until the given phase is left and returns the number of frames it took, or
  // 0 if another phase is current. The limit of 200 keeps a stuck phase from hanging the test.
  const auto framesIn = [&](int phase) {
    int frames = 0;
    while (transition.phase() == phase && frames < 200) {
      transition.advance(FRAME);
      transition.render();
      ++frames;
    }
    return frames;
  };
  EXPECT_EQ(framesIn(0), 40);
  // One less than the frames: the 40th advance already leaves the phase, so the render after it no
  // longer draws the old room this way.
  EXPECT_EQ(from.renders, 39);
  EXPECT_EQ(framesIn(1), 1);
  // The single frame of phase 1 has to open the target door and place the player.
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"DoorPortalOpenState"}));
  EXPECT_EQ(recorder.ids, (std::vector<std::string>{"door-b"}));
  EXPECT_FLOAT_EQ(player.getPositionX(), 1.1f - 0.05f); // centred on the door
  // The door's bottom is 1.0 - 0.4 = 0.6, and the player's y is its top edge, so its height of 0.2
  // is added: 0.8.
  EXPECT_FLOAT_EQ(player.getPositionY(), 1.0f - 0.4f + 0.2f); // standing on its bottom
  EXPECT_FLOAT_EQ(player.ground, 0.8f);
  EXPECT_EQ(framesIn(2), 40);
  EXPECT_TRUE(transition.finished());
  EXPECT_FLOAT_EQ(curtain.back(), 0.0f);
  // One more step after the end, by which the leave event must have been sent.
  transition.advance(FRAME);
  EXPECT_EQ(recorder.names.back(), "DoorPortalTransitionLeave");
  // The bus was given a plain pointer to the recorder, so it is removed before the recorder goes
  // out of scope.
  events.unsubscribe<Event::ScriptEvent>(&recorder);
}

TEST(DummyTransitionTest, PlacesPlayerAndCameraAtOnce) {
  FakeRoom from("a.level", {0, 0, 4, 2}, "SKY");
  FakeRoom to("b.level", {-10, -10, 10, 10}, "SKY");
  FakePlayer player;
  Camera camera;
  DummyTransition transition("b.level", &player, &camera, &from, &to, 5, 3);
  // Checked without a single advance, since the constructor must already have placed everything.
  EXPECT_TRUE(transition.finished());
  EXPECT_EQ(player.releases, 1);
  // Column 5 is 5 * 0.08 = 0.4 plus half a cell; row 3 is 3 * 0.1333 = 0.4 minus half a cell,
  // about 0.333.
  EXPECT_FLOAT_EQ(player.getPositionX(), 0.04f + 0.4f);
  EXPECT_FLOAT_EQ(player.getPositionY(), 0.4f - 0.06666667f);
  ViewPort view;
  camera.getViewPort(&view);
  // The wide room leaves the camera free to stand at the player's x.
  EXPECT_FLOAT_EQ(view.x, 0.44f);
}

} // namespace
} // namespace Velkor
