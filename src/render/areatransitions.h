#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/vec.h"
#include "render/camera.h"
#include "render/layout.h"

namespace Velkor {

class EventAggregator;
struct PhysicalProperties;
class Surface;
struct GameContext;

// What a room change needs of a live room.
class TransitionRoom {
public:
  virtual ~TransitionRoom() = default;
  virtual Bounds levelBounds() const = 0;
  virtual Bounds viewBounds() const = 0;
  // Draw offset of the whole room, and of its backdrop only.
  virtual void setTranslation(const Vector2& offset) = 0;
  virtual void setBackdropTranslation(const Vector2& offset) = 0;
  // The full render (objects updated), and the scene alone without updates.
  virtual void render() = 0;
  virtual void renderStatic() = 0;
  // Takes the player's surfaces and bodies out of this room; safe to repeat.
  virtual void detachPlayer() = 0;
  // Both throw std::out_of_range for an id the room does not hold.
  virtual Surface* edgePortalById(const std::string& id) = 0;
  virtual Surface* genericPortalById(const std::string& sourceId) = 0;
  virtual std::string file() const = 0;
  virtual std::string getBackdropKey() const = 0;
};

// What a room change needs of the player.
class TransitionPlayer {
public:
  virtual ~TransitionPlayer() = default;
  virtual PhysicalProperties* getProperty() const = 0;
  // The top-left corner of the player's body box.
  virtual Vector2 position() const = 0;
  virtual void setPosition(const Vector2& position) = 0;
  virtual void setPositionX(float x) = 0;
  virtual void setPositionY(float y) = 0;
  virtual float getPositionX() const = 0;
  virtual float getPositionY() const = 0;
  // Draw offset of the player's surfaces; the body stays.
  virtual void setTranslation(const Vector2& offset) = 0;
  // The body's x and the camera follower's remembered ground height.
  virtual Vector2 lastKnownGroundPosition() const = 0;
  virtual void setGroundPosition(float y) = 0;
  virtual void moveGroundPositionBy(float dy) = 0;
  virtual float getDirectionOffset() = 0;
  virtual void releaseAllKeys() = 0;
};

// A room change played out while both rooms exist. The in-game stage owns it,
// advances it in place of the room and swaps the rooms once it has finished.
class AreaTransition {
public:
  enum Type : int { SLIDE = 0, CURTAIN = 1 };

  // A slide (edge portals) or a curtain (doors); null for any other type. The caller owns it.
  static AreaTransition* Create(const std::string& departureId, const std::string& arrivalId,
                                const std::string& targetLevel, TransitionPlayer* player, Camera* camera,
                                TransitionRoom* from, TransitionRoom* to, GameContext* context,
                                const std::string& areaName, Type type);

  AreaTransition(const std::string& departureId, const std::string& arrivalId, const std::string& targetLevel,
                 TransitionPlayer* player, Camera* camera, TransitionRoom* from, TransitionRoom* to);
  virtual ~AreaTransition() = default;
  virtual void advance(double dt) = 0;
  // Both rooms, neither updated.
  virtual void render();
  virtual bool finished() const { return done_; }

protected:
  EdgePortalData portals_;
  TransitionPlayer* player_;
  Camera* camera_;
  TransitionRoom* from_;
  TransitionRoom* to_;
  bool done_ = false;
};

// Slides both rooms and the player by one screen through an edge portal, after the
// camera has lined up with the part of the new room that will appear.
class SlideAreaTransition : public AreaTransition {
public:
  enum Direction : int { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };

  SlideAreaTransition(const std::string& departureId, const std::string& arrivalId, const std::string& targetLevel,
                      TransitionPlayer* player, Camera* camera, TransitionRoom* from, TransitionRoom* to);
  ~SlideAreaTransition() override;

  void advance(double dt) override;
  void render() override;
  bool finished() const override;

  Direction direction() const { return direction_; }
  void startSlideTransition(TransitionRoom* from);
  AreaTransition* selectTransition() const;
  Vector2 calculateOffsets() const;

private:
  void follow(double dt);
  void alignY(double dt, const Vector2& playerBox);
  void alignX(double dt, const Vector2& playerBox);

  Direction direction_ = LEFT;
  bool xRealigned_ = false;
  int yAlign_ = 0; // 0 undecided, 1 the camera moves, 2 no move needed
  int xMove_ = 0;
  int xCheck_ = 0; // 0 undecided, 1 the view leaves the new room, 2 it lies inside
  float yTarget_ = 0.0f;
  float xTarget_ = 0.0f;
  Vector2 portalOffset_;
  std::unique_ptr<AreaTransition> slide_;
};

// The slide proper along one axis. With sign +1 the rooms move up the axis, the new room
// adjoining the old one below it; with -1 the reverse. Progress runs from 0 to 2 * sign.
class ConcreteSlide : public AreaTransition {
public:
  enum Axis : int { X = 0, Y = 1 };

  ConcreteSlide(const EdgePortalData& portals, TransitionPlayer* player, Camera* camera, TransitionRoom* from,
                TransitionRoom* to, float crossOffset, Axis axis, float sign);
  void advance(double dt) override;

private:
  float progress_ = 0.0f;
  float crossOffset_;
  Axis axis_;
  float sign_;
};

template <ConcreteSlide::Axis A, int Sign>
class DirectedSlide : public ConcreteSlide {
public:
  DirectedSlide(const EdgePortalData& portals, TransitionPlayer* player, Camera* camera, TransitionRoom* from,
                TransitionRoom* to, float crossOffset)
      : ConcreteSlide(portals, player, camera, from, to, crossOffset, A, float(Sign)) {}
};

// Named for the side of the old room the player leaves by.
using SlideToLeftAreaTransition = DirectedSlide<ConcreteSlide::X, 1>;
using SlideToRightAreaTransition = DirectedSlide<ConcreteSlide::X, -1>;
using SlideToTopAreaTransition = DirectedSlide<ConcreteSlide::Y, -1>;
using SlideToBottomAreaTransition = DirectedSlide<ConcreteSlide::Y, 1>;

// Closes a wipe over the old room, moves the player to the arrival door of the new
// room and opens the wipe on it.
class CurtainTransition : public AreaTransition {
public:
  // setCurtainLimit drives the renderer's wipe (0 clear, 1 covered).
  CurtainTransition(const std::string& departureId, const std::string& arrivalId, const std::string& targetLevel,
                    TransitionPlayer* player, Camera* camera, TransitionRoom* from, TransitionRoom* to,
                    std::function<void(float)> setCurtainLimit, EventAggregator* events);

  void advance(double dt) override;
  void render() override;

  int phase() const { return phase_; }
  float curtain() const { return curtain_; }

private:
  void switchRooms();

  int phase_ = 0; // 0 closing, 1 switching, 2 opening, 3 leaving
  std::function<void(float)> setCurtainLimit_;
  EventAggregator* events_;
  float curtain_ = 0.0f;
  double timer_ = 0.0;
};

// A scene load requested by a script: player and camera are placed at once.
class DummyTransition : public AreaTransition {
public:
  DummyTransition(const std::string& level, TransitionPlayer* player, Camera* camera, TransitionRoom* from,
                  TransitionRoom* to, float gridX, float gridY);
  void advance(double) override {}
  bool finished() const override { return true; }
};

// Move the two backdrops apart unless both rooms show the same one.
void SetBgTranslationX(TransitionRoom* from, TransitionRoom* to, float a, float b);
void SetBgTranslationY(TransitionRoom* from, TransitionRoom* to, float a, float b);
void RealignCameraY(TransitionPlayer* player, Camera* camera, float d);
void RealignCameraX(TransitionPlayer* player, Camera* camera, float d);

} // namespace Velkor
