/*
 * Moves the player and camera from one room to another by a slide, behind a curtain, or at once. A
 * slide first spends advance calls bringing the camera to where the new room will fill the view,
 * then hands over to a ConcreteSlide, which shifts both rooms and finally converts the player's
 * position to the new room's coordinates. A curtain is a phase machine shared by advance and
 * render, so both must be called in turn. DummyTransition does its move in the constructor. Rooms,
 * player and camera are borrowed and must outlive the transition.
 */
#include "render/areatransitions.h"

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "physics/phys.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"

namespace Velkor {

namespace {

// A slide covers 2 units, the width of the view, so it takes 2 / 2.25, about 0.89 seconds.
constexpr float SLIDE_SPEED = 2.25f; // screen units per second
// The timer restarts from zero after each step, so the pace depends on the frame rate: at 60
// frames per second a step takes two frames. Closing needs about 20 steps.
constexpr double CURTAIN_STEP_SECONDS = 0.03;
constexpr float CURTAIN_STEP = 0.05f;

Vector2 PortalCorner(Surface* portal) {
  return Vector2(portal->body->bb.x, portal->body->bb.y);
}

float CameraX(const Camera* camera) {
  ViewPort view;
  camera->getViewPort(&view);
  return view.x;
}

float CameraY(const Camera* camera) {
  ViewPort view;
  camera->getViewPort(&view);
  return view.y;
}

// Per slide axis, in player sizes: how much less than the rooms the player's drawing moves
// over the slide, and where the player lands from the new room's high or low edge.
struct SlideShape {
  float lead;
  float landFromHigh;
  float landFromLow;
};
// Indexed by the slide's axis, so the order must follow the Axis enum. Positions are a box's left
// and top edges. Sideways, a player 0.1 wide lands at maxX - 0.2 or minX + 0.1, one width clear of
// the edge either way. Vertically, both values leave half a player height.
constexpr SlideShape SLIDE_SHAPES[] = {{2.0f, 2.0f, 1.0f}, {1.5f, 0.5f, 1.5f}};

// Lets ConcreteSlide work in terms of along and across the slide, with one formula for both axes.
Vector2 OnAxis(ConcreteSlide::Axis axis, float along, float across) {
  return axis == ConcreteSlide::X ? Vector2(along, across) : Vector2(across, along);
}

float Low(const Bounds& bounds, ConcreteSlide::Axis axis) {
  return axis == ConcreteSlide::X ? bounds.minX : bounds.minY;
}

float High(const Bounds& bounds, ConcreteSlide::Axis axis) {
  return axis == ConcreteSlide::X ? bounds.maxX : bounds.maxY;
}

void TakeBounds(Camera* camera, const TransitionRoom* room) {
  camera->setLevelBounds(room->levelBounds());
  camera->setViewBounds(room->viewBounds());
}

} // namespace

// The caller takes ownership of the returned object; a type outside the switch gives null. The
// context is used only for a curtain, and the unnamed string has no effect.
AreaTransition* AreaTransition::Create(const std::string& departureId, const std::string& arrivalId,
                                       const std::string& targetLevel, TransitionPlayer* player, Camera* camera,
                                       TransitionRoom* from, TransitionRoom* to, GameContext* context,
                                       const std::string&, Type type) {
  switch (type) {
  case SLIDE: return new SlideAreaTransition(departureId, arrivalId, targetLevel, player, camera, from, to);
  case CURTAIN: {
    // Copied to a local so that the callback holds the renderer itself and does not reach through
    // the context later.
    SurfaceRenderer* renderer = context->renderer;
    return new CurtainTransition(departureId, arrivalId, targetLevel, player, camera, from, to,
                                 [renderer](float amount) { renderer->setCurtainLimit(amount); }, context->events);
  }
  }
  return nullptr;
}

AreaTransition::AreaTransition(const std::string& departureId, const std::string& arrivalId,
                               const std::string& targetLevel, TransitionPlayer* player, Camera* camera,
                               TransitionRoom* from, TransitionRoom* to)
    : portals_{departureId, arrivalId, from->file(), targetLevel}, player_(player), camera_(camera), from_(from),
      to_(to) {}

void AreaTransition::render() {
  from_->renderStatic();
  to_->renderStatic();
}

// Rooms that share a backdrop leave it alone, so it stands still while the rooms slide over it.
// Otherwise the two backdrops move with their rooms.
void SetBgTranslationX(TransitionRoom* from, TransitionRoom* to, float a, float b) {
  if (from->getBackdropKey() == to->getBackdropKey()) return;
  from->setBackdropTranslation(Vector2(a, 0.0f));
  to->setBackdropTranslation(Vector2(b, 0.0f));
}

void SetBgTranslationY(TransitionRoom* from, TransitionRoom* to, float a, float b) {
  if (from->getBackdropKey() == to->getBackdropKey()) return;
  from->setBackdropTranslation(Vector2(0.0f, a));
  to->setBackdropTranslation(Vector2(0.0f, b));
}

// d is the offset between the portals. Subtracting it turns the camera's height in the old room
// into the same height in the new one, so the picture does not jump.
void RealignCameraY(TransitionPlayer* player, Camera* camera, float d) {
  camera->realignForNewScene(Point{player->lastKnownGroundPosition().x, CameraY(camera) - d});
}

void RealignCameraX(TransitionPlayer* player, Camera* camera, float d) {
  camera->realignForNewScene(Point{CameraX(camera) - d, player->lastKnownGroundPosition().y});
}

// Both ids must name edge portals of their rooms, since the results are dereferenced. The base
// class is built first, so calculateOffsets can already use its members.
SlideAreaTransition::SlideAreaTransition(const std::string& departureId, const std::string& arrivalId,
                                         const std::string& targetLevel, TransitionPlayer* player, Camera* camera,
                                         TransitionRoom* from, TransitionRoom* to)
    : AreaTransition(departureId, arrivalId, targetLevel, player, camera, from, to),
      portalOffset_(calculateOffsets()) {
  const BoundingBox& portal = from->edgePortalById(departureId)->body->bb;
  const auto grid = GridCoordSystem::TranslateNdcToGrid({portal.x, portal.y, 0.0f, portal.width, portal.height});
  const Bounds bounds = from->levelBounds();
  // A portal taller than wide, in grid units, leads sideways; a square one counts as up or down.
  // The half of the room its corner lies in gives the side: in a room from 0 to 4, a tall portal
  // at x = 3.9 gives RIGHT.
  if (grid.h > grid.w) {
    direction_ = portal.x > (bounds.minX + bounds.maxX) * 0.5f ? RIGHT : LEFT;
  } else {
    direction_ = portal.y > (bounds.minY + bounds.maxY) * 0.5f ? TOP : BOTTOM;
  }
}

SlideAreaTransition::~SlideAreaTransition() = default;

// Adding this offset turns new-room coordinates into old-room ones. With the departure portal at y
// = 1.0 and the arrival portal at 0.25 it is 0.75, so a new-room floor at 0 lies at 0.75 in the
// old room.
Vector2 SlideAreaTransition::calculateOffsets() const {
  const Vector2 departure = PortalCorner(from_->edgePortalById(portals_.sourceId));
  const Vector2 arrival = PortalCorner(to_->edgePortalById(portals_.targetId));
  return Vector2(departure.x - arrival.x, departure.y - arrival.y);
}

// Only the offset across the slide is passed on; along it, the rooms are placed edge to edge. The
// caller owns the result.
AreaTransition* SlideAreaTransition::selectTransition() const {
  const bool sideways = direction_ == LEFT || direction_ == RIGHT;
  const float cross = sideways ? portalOffset_.y : portalOffset_.x;
  switch (direction_) {
  case LEFT: return new SlideToLeftAreaTransition(portals_, player_, camera_, from_, to_, cross);
  case RIGHT: return new SlideToRightAreaTransition(portals_, player_, camera_, from_, to_, cross);
  case TOP: return new SlideToTopAreaTransition(portals_, player_, camera_, from_, to_, cross);
  case BOTTOM: return new SlideToBottomAreaTransition(portals_, player_, camera_, from_, to_, cross);
  }
  return nullptr;
}

void SlideAreaTransition::startSlideTransition(TransitionRoom* from) {
  slide_.reset(selectTransition());
  // A step of zero sets the starting translations, so the next render already shows the new room
  // in its place.
  slide_->advance(0.0);
  from->detachPlayer();
}

void SlideAreaTransition::follow(double dt) {
  const Vector2 ground = player_->lastKnownGroundPosition();
  camera_->smoothStepTo(Point{ground.x + player_->getDirectionOffset(), ground.y}, dt);
}

void SlideAreaTransition::advance(double dt) {
  // Once the slide exists it takes every step, and the alignment below never runs again.
  if (slide_) {
    slide_->advance(dt);
    return;
  }
  from_->detachPlayer();
  const Vector2 box = player_->position();
  camera_->respectBounds(true, true);
  if (direction_ == LEFT || direction_ == RIGHT) {
    alignY(dt, box);
  } else {
    alignX(dt, box);
  }
}

// yAlign_ is 0 while undecided, 1 when the view has to rise and 2 when its height already fits.
// The target is chosen once and then kept.
void SlideAreaTransition::alignY(double dt, const Vector2& box) {
  // A vertical camera move already under way is finished first, so the target is worked out from a
  // settled height.
  if (camera_->isLerpingY() && yAlign_ == 0) {
    follow(dt);
    return;
  }
  if (yAlign_ == 0) {
    // Only the new room's bottom edge matters: the view must not show below it.
    const float bottom = to_->levelBounds().minY + portalOffset_.y;
    const float cy = CameraY(camera_);
    // The view reaches 1 unit below the camera. With the new bottom at 0.5 and the camera at 1.2,
    // the view would end at 0.2, so the target becomes 1.5.
    if (bottom > cy - 1.0f) {
      yTarget_ = bottom + 1.0f;
      yAlign_ = 1;
    } else {
      yTarget_ = cy;
      yAlign_ = 2;
    }
  }
  camera_->smoothStepTo(Point{box.x, yTarget_}, dt);
  // Tested after the step, so the slide can start in the same call in which the camera arrives.
  if (!camera_->isLerping()) startSlideTransition(from_);
}

// Unlike alignY, this checks both edges of the new room. xCheck_ records once whether a correction
// looks necessary (1) or not (2); xMove_ is 0 until the target is settled, then 1 for a move and 2
// for none.
void SlideAreaTransition::alignX(double dt, const Vector2& box) {
  const Bounds bounds = to_->levelBounds();
  const float left = bounds.minX + portalOffset_.x;
  const float right = bounds.maxX + portalOffset_.x;
  if (!xRealigned_) {
    camera_->realignX();
    xRealigned_ = true;
  }
  if (xCheck_ == 0) {
    const float cx = CameraX(camera_);
    xCheck_ = left > cx - 1.0f || cx + 1.0f > right ? 1 : 2;
  }
  // Waiting for the camera is worthwhile only if a correction is due. Doubling dt makes it catch
  // up faster.
  if (camera_->isLerpingX() && xMove_ == 0 && xCheck_ == 1) {
    follow(2.0 * dt);
    return;
  }
  if (xMove_ == 0) {
    // Read again, because follow may have moved the camera since xCheck_ was set.
    const float cx = CameraX(camera_);
    // The left edge is tested first, so a room narrower than the view is aligned by its left edge.
    if (left > cx - 1.0f) {
      xTarget_ = left + 1.0f;
      xMove_ = 1;
    } else if (cx + 1.0f > right) {
      xTarget_ = right - 1.0f;
      xMove_ = 1;
    } else {
      xMove_ = 2;
      // The view already fits, so the slide starts at once without a camera move.
      startSlideTransition(from_);
      return;
    }
  }
  camera_->smoothStepTo(Point{xTarget_, box.y}, dt);
  if (!camera_->isLerping()) startSlideTransition(from_);
}

void SlideAreaTransition::render() {
  if (!slide_) {
    from_->renderStatic();
    return;
  }
  // The old room's bounds hold during alignment; once the slide runs, the camera switches to the
  // new room's before drawing.
  TakeBounds(camera_, to_);
  from_->renderStatic();
  to_->renderStatic();
}

bool SlideAreaTransition::finished() const {
  return slide_ && slide_->finished();
}

// A positive sign moves the rooms towards higher coordinates, so the player leaves by the old
// room's low edge and enters by the new one's high edge.
ConcreteSlide::ConcreteSlide(const EdgePortalData& portals, TransitionPlayer* player, Camera* camera,
                             TransitionRoom* from, TransitionRoom* to, float crossOffset, Axis axis, float sign)
    : AreaTransition(portals.sourceId, portals.targetId, portals.targetLevel, player, camera, from, to),
      crossOffset_(crossOffset), axis_(axis), sign_(sign) {}

void ConcreteSlide::advance(double dt) {
  const Bounds from = from_->levelBounds();
  const Bounds to = to_->levelBounds();
  const BoundingBox& box = player_->getProperty()->bb;
  const float size = axis_ == X ? box.width : box.height;
  const SlideShape& shape = SLIDE_SHAPES[axis_];
  float& p = progress_;
  const float c = crossOffset_;
  // Signed progress, from 0 to 2 or to -2.
  p += sign_ * (SLIDE_SPEED * float(dt));
  from_->setTranslation(OnAxis(axis_, p, 0.0f));
  // The new room adjoins the old one on the side the player leaves by.
  const float joined =
      sign_ > 0.0f ? p - (High(to, axis_) - Low(from, axis_)) : High(from, axis_) + p - Low(to, axis_);
  // With both rooms spanning 0 to 4, a positive sign and p = 0.5, joined is -3.5: the new room
  // covers -3.5 to 0.5 and ends where the old one begins. Across the slide, c brings the two
  // portals level.
  to_->setTranslation(OnAxis(axis_, joined, c));
  // The player lags behind the rooms in proportion to progress. Sideways with a width of 0.1, the
  // shift at p = 2 is 2 - 0.2 = 1.8.
  player_->setTranslation(OnAxis(axis_, p + shape.lead * size * (-0.5f * p), 0.0f));
  (axis_ == X ? SetBgTranslationX : SetBgTranslationY)(from_, to_, p, p - sign_ * 2.0f);
  if (sign_ * p <= 2.0f) return;
  // From here on positions are in the new room's own coordinates, so the translations that stood
  // in for them must go, or the shift would count twice.
  to_->setTranslation(Vector2());
  player_->setTranslation(Vector2());
  to_->setBackdropTranslation(Vector2());
  // Just inside the edge the player enters by; across, the offset between the portals carries over.
  const float land =
      sign_ > 0.0f ? High(to, axis_) - shape.landFromHigh * size : Low(to, axis_) + shape.landFromLow * size;
  if (axis_ == X) {
    player_->setPositionX(land);
    player_->setPositionY(player_->getPositionY() - c);
    // The ground height moves by the same amount as the player, keeping the distance between them.
    player_->moveGroundPositionBy(-c);
    RealignCameraY(player_, camera_, c);
  } else {
    player_->setPositionX(player_->getPositionX() - c);
    player_->setPositionY(land);
    // Ground is recorded as the top of a box standing on it, as in switchRooms. Entering from
    // below therefore gives the low edge plus one size, half a size under the landing position.
    player_->setGroundPosition(sign_ > 0.0f ? land : Low(to, axis_) + size);
    RealignCameraX(player_, camera_, c);
  }
  p = 2.0f * sign_;
  // Advancing must stop once this is set: another step would pass the threshold again and subtract
  // c a second time.
  done_ = true;
}

CurtainTransition::CurtainTransition(const std::string& departureId, const std::string& arrivalId,
                                     const std::string& targetLevel, TransitionPlayer* player, Camera* camera,
                                     TransitionRoom* from, TransitionRoom* to,
                                     std::function<void(float)> setCurtainLimit, EventAggregator* events)
    : AreaTransition(departureId, arrivalId, targetLevel, player, camera, from, to),
      setCurtainLimit_(std::move(setCurtainLimit)), events_(events) {}

// Phase 0 closes the curtain, 1 swaps the rooms behind it, 2 opens it and 3 announces the end.
// switchRooms itself moves phase 1 on to 2.
void CurtainTransition::advance(double dt) {
  timer_ += dt;
  switch (phase_) {
  case 0:
    if (timer_ > CURTAIN_STEP_SECONDS) {
      curtain_ += CURTAIN_STEP;
      timer_ = 0.0;
    }
    if (curtain_ >= 1.0f) {
      // Clamped, because repeated additions of 0.05 need not land exactly on 1.
      curtain_ = 1.0f;
      timer_ = 0.0;
      phase_ = 1;
    }
    break;
  case 1: switchRooms(); break;
  case 2:
    if (timer_ > CURTAIN_STEP_SECONDS) {
      curtain_ -= CURTAIN_STEP;
      timer_ = 0.0;
    }
    if (curtain_ <= 0.0f) {
      curtain_ = 0.0f;
      timer_ = 0.0;
      phase_ = 3;
    }
    break;
  case 3: events_->publish(Event::ScriptEvent{"DoorPortalTransitionLeave", nullptr}); break;
  }
}

// Runs with the curtain fully closed, so the jump is not seen. The arrival id must name a generic
// portal of the new room.
void CurtainTransition::switchRooms() {
  TakeBounds(camera_, to_);
  from_->detachPlayer();
  const BoundingBox& door = to_->genericPortalById(portals_.targetId)->body->bb;
  const auto [doorCentreX, doorCentreY] = GetCenterOfBB(door);
  const BoundingBox& box = player_->getProperty()->bb;
  // Stand on the bottom of the door's box.
  const float standY = door.y - door.height + box.height;
  // A box's y is its top. A door at y = 0.5 with height 0.4 has its bottom at 0.1, so a player 0.3
  // tall gets y = 0.4 and stands exactly there.
  player_->setPosition(Vector2(doorCentreX - 0.5f * box.width, standY));
  player_->setGroundPosition(standY);
  // Uses the position just set, so it must follow setPosition.
  camera_->realignForNewScene(
      Point{player_->getPositionX() + player_->getDirectionOffset(), player_->getPositionY()});
  timer_ = 0.0;
  phase_ = 2;

  const std::unique_ptr<Scripting::LuaMember> data(
      Scripting::CreateLuaTable({{"id", Scripting::CreateLuaString(portals_.targetId)}}));
  // The table is freed when this method returns, so the event's pointer is valid no longer than
  // that.
  events_->publish(Event::ScriptEvent{"DoorPortalOpenState", data.get()});
}

void CurtainTransition::render() {
  setCurtainLimit_(curtain_);
  switch (phase_) {
  case 0: from_->render(); break;
  case 2: to_->render(); break;
  case 3:
    // Set while drawing, so the transition cannot end before the new room has been drawn with the
    // curtain fully open.
    done_ = true;
    to_->render();
    break;
  // In phase 1 neither room is drawn.
  default: break;
  }
}

// There are no portals here, hence the empty ids; the destination is given in the new room's grid
// coordinates.
DummyTransition::DummyTransition(const std::string& level, TransitionPlayer* player, Camera* camera,
                                 TransitionRoom* from, TransitionRoom* to, float gridX, float gridY)
    : AreaTransition("", "", level, player, camera, from, to) {
  player->releaseAllKeys();
  from->detachPlayer();
  TakeBounds(camera, to);
  camera->respectBounds(true, true);
  // Converted once, and the same point serves as camera target and player position.
  const auto place = GridCoordSystem::TranslateGridToNdc({gridX, gridY, 0.0f, 0.0f, 0.0f});
  camera->realignForNewScene(Point{place.x, place.y});
  player->setPosition(Vector2(place.x, place.y));
}

} // namespace Velkor
