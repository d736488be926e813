/*
 * Runs one room of the game: its physics, its scene, its objects and its scripts, with the player
 * as a guest that joins and leaves. The constructor ends in build(), which joins the player, turns
 * the layout's surfaces into objects and then starts the room script. After that advance() steps
 * effects, physics and script, while render() takes in new objects, updates the live ones with the
 * delta that advance() stored and draws. Objects are removed in two steps: a flag is set first,
 * and the next update pass frees the surface and the object. Surfaces are raw pointers until the
 * room's tables own them, so the code that creates and places them hands over ownership step by
 * step.
 */
#include "world/playablearea.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "core/stopwatch.h"
#include "sound/audioplayer.h"
#include "gameplay/objects/interactiveobject.h"
#include "physics/phys.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/hud/namebanner.h"
#include "ui/messagepump.h"
#include "worlddata/areainfoconfiguration.h"
#include "world/roomphysics.h"
#include "world/stagescreens.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace Velkor {

namespace {

constexpr const char* AREA_CONFIG_FILE = "data/config.json";
constexpr const char* QUEST_FILE = "quests.json";

// The scene starts without the level's surfaces: the room adds each one as it makes
// its object, so that a surface is in the scene exactly once.
SurfaceLayout SceneLayout(const SurfaceLayout& layout) {
  // The copy holds the same pointers. Clearing its list deletes nothing, because unplaced_ owns
  // the surfaces until they are placed.
  SurfaceLayout scene = layout;
  scene.surfaces.clear();
  return scene;
}

// A room without a player has no profile either, so callers test the result before using map or
// level state.
Profile* ProfileOf(Player* player) { return player != nullptr ? player->getProfile() : nullptr; }

} // namespace

PlayableArea::PlayableArea(const SurfaceLayout& layout, GameContext* context, Camera* camera, Player* player,
                           UI::MessagePump* pump, const std::string& level, const std::string& arrivalPortalId,
                           MiniMapScreen* miniMap, bool startMusic)
    : PlayableArea(layout, context, camera, player, pump, level, arrivalPortalId, miniMap, startMusic, nullptr) {}

// The initialisers depend on the order in which the class declares its members: effects_ asks
// sceneGraph_ for its offset, and unplaced_ must come before members whose construction may throw
// if the surfaces are to be freed then. Physics is created from the full layout, the scene from
// one without surfaces.
PlayableArea::PlayableArea(const SurfaceLayout& layout, GameContext* context, Camera* camera, Player* player,
                           UI::MessagePump* pump, const std::string& level, const std::string& arrivalPortalId,
                           MiniMapScreen* miniMap, bool startMusic, SceneDrawTarget* target)
    : unplaced_(layout),
      itemSpawner_(this, player, context->resources, context->composer),
      layout_(layout),
      physics_(PhysicsService::CreatePhysicsEngine(layout)),
      sceneGraph_(context, SceneLayout(layout), target),
      camera_(camera),
      factory_(context, player, layout, ProfileOf(player), &itemSpawner_, pump, this),
      player_(player),
      effects_(context->events, context->audio, sceneGraph_.getViewPortOffsetPtr()),
      context_(context),
      level_(level),
      pump_(pump),
      miniMap_(miniMap) {
  build(arrivalPortalId, startMusic);
}

// Takes over the layout's raw pointers, so whoever passed the layout must not delete them.
PlayableArea::UnplacedSurfaces::UnplacedSurfaces(const SurfaceLayout& layout)
    : surfaces(layout.surfaces), backdrop(layout.backdrop) {}

// Frees what build() did not get to. Placed entries were set to null, and deleting null does
// nothing.
PlayableArea::UnplacedSurfaces::~UnplacedSurfaces() {
  for (Surface* surface : surfaces) delete surface;
  delete backdrop;
}

void PlayableArea::build(const std::string& arrivalPortalId, bool startMusic) {
  // Set only once addToGraph has returned, so that the handler below detaches the player only from
  // physics it really joined.
  bool playerJoined = false;
  try {
    const Debug::Stopwatch stopwatch;
    Profile* profile = ProfileOf(player_);
    Log::Write(Log::trace, "Entered area [" + level_ + "]");
    if (profile != nullptr)
      Log::Write(Log::trace, "Area state [" + std::to_string(profile->getLevelState(level_)) + "]");
    if (miniMap_ != nullptr) miniMap_->available(true);

    const AreaInfo area = AreaInfoConfiguration(AREA_CONFIG_FILE).resolveFromPath(level_);
    if (area.town && profile != nullptr) profile->showMapRooms(area.areaKey, area.world, false);
    if (context_->renderer != nullptr) {
      context_->renderer->setShaderParam("greenContrast", 0.0f);
      context_->renderer->setShaderParam("fadeContrast", 0.0f);
    }
    // From here events reach a room that is still being built, so the handlers have to cope with
    // missing objects and a missing script.
    subscribeAll();
    if (profile != nullptr) profile->visitMapRoom(level_, arrivalPortalId);
    context_->events->publish(Event::UnlockMenu{});
    if (startMusic) startBackgroundMusic();

    if (player_ != nullptr) {
      player_->addToGraph(physics_.get(), &itemSpawner_);
      playerJoined = true;
      player_->setAreaName(level_);
    }

    // The slot is emptied before the call because addToScene owns the surface from then on and
    // deletes it on failure. A pointer left here would be deleted a second time by unplaced_.
    for (Surface*& surface : unplaced_.surfaces) addToScene(std::exchange(surface, nullptr));

    // Objects must not rely on each other's order here: the table is a hash map.
    std::vector<InteractiveObject*> built;
    // The loops run over a snapshot: an object spawned during lateInit or update goes into
    // surfacesByObject_, and a rehash would invalidate an iterator over it. Such a spawn gets no
    // lateInit from this loop. All lateInit calls finish before the first update, so an update can
    // count on its neighbours being set up.
    built.reserve(surfacesByObject_.size());
    for (const auto& entry : surfacesByObject_) built.push_back(entry.first);
    for (InteractiveObject* object : built) object->lateInit();
    for (InteractiveObject* object : built)
      if (object->updateZero()) object->update(0.0);

    if (player_ != nullptr) player_->unlock();

    if (layout_.hasRoomScript) {
      roomScript_ = std::make_unique<ScriptEnvironment>(layout_.roomScript, level_, nullptr, ScriptEnvironment::PATH,
                                                        player_, context_->events, profile, context_->audio,
                                                        &itemSpawner_, pump_, &store_, context_->i18n, nullptr,
                                                        QUEST_FILE);
    }

    // The backdrop stays out of the object tables. It has id -1 and no camera, and render()
    // updates it by itself. Its surface is owned by backdropSurface_ before the factory runs, so a
    // throw there does not leak it.
    if (unplaced_.backdrop != nullptr) {
      backdropSurface_.reset(std::exchange(unplaced_.backdrop, nullptr));
      backdropObject_.reset(factory_.create(backdropSurface_.get(), -1, nullptr));
    }
    drainQueues();
    Log::Write(Log::trace, "Level load time (milliseconds): " + std::to_string(stopwatch.elapsedMilliseconds()));
  } catch (...) {
    // No destructor runs for a room that was never made: undo what it told others about itself.
    if (playerJoined) player_->detachFromGraph(physics_.get());
    // Also reached when the build failed before subscribeAll(), for instance while reading the
    // area configuration; the flag then makes this do nothing.
    unsubscribeAll();
    throw;
  }
}

PlayableArea::~PlayableArea() { unsubscribeAll(); }

void PlayableArea::subscribeAll() {
  EventAggregator* events = context_->events;
  events->subscribe<Event::PlayerDied>(this);
  events->subscribe<Event::DoorStartTransition>(this);
  events->subscribe<Event::SetSquareCurtain>(this);
  events->subscribe<Event::SwordChanged>(this);
  events->subscribe<Event::ArmorChanged>(this);
  events->subscribe<Event::ClearStatic>(this);
  subscribed_ = true;
}

// Must name the same six events as subscribeAll(). One missing here would leave the aggregator
// with a pointer to a destroyed room.
void PlayableArea::unsubscribeAll() {
  if (!subscribed_) return;
  EventAggregator* events = context_->events;
  events->unsubscribe<Event::SwordChanged>(this);
  events->unsubscribe<Event::ArmorChanged>(this);
  events->unsubscribe<Event::PlayerDied>(this);
  events->unsubscribe<Event::DoorStartTransition>(this);
  events->unsubscribe<Event::SetSquareCurtain>(this);
  events->unsubscribe<Event::ClearStatic>(this);
  subscribed_ = false;
}

// A pause stops the physics and the edge check, but effects and the room script go on. Objects are
// not updated here: dt is kept for render(), which does that.
void PlayableArea::advance(double dt) {
  lastDelta_ = dt;
  effects_.update(dt);
  if (!paused_) {
    // The edge check follows the step because it corrects the position that the step has just
    // produced.
    physics_->stepSimulation(dt);
    holdPlayerInside();
  }
  if (roomScript_) roomScript_->update(dt);
  // Static surfaces leave only the render tree; staticSurfaces_ still owns them.
  if (staticCleared_)
    for (const auto& surface : staticSurfaces_) sceneGraph_.removeFromRenderTree(surface.get());
}

// A room's left, right and bottom edges hold the player in, except where an edge portal
// lies across the way out. Above the top the player comes back down by itself. A player
// that a script has just moved into the next room is that room's to hold.
void PlayableArea::holdPlayerInside() {
  if (player_ == nullptr || !player_->isIn(physics_.get())) return;
  PhysicalProperties* body = player_->getProperty();
  if (body == nullptr || body->removed) return;
  BoundingBox& box = body->bb;
  // In these boxes y is the top and grows upward, so the bottom is y - height.
  const Bounds& bounds = layout_.levelBounds;
  // Bounds without an area give no edges to hold the player to.
  if (bounds.maxX <= bounds.minX || bounds.maxY <= bounds.minY) return;
  constexpr float NEAR_EDGE = 0.001f;
  // Sides are 0 for left, 1 for right and 2 for bottom. A portal opens a side if it overlaps the
  // player along that edge and reaches the edge. With the player at y 3 and height 2 (1 to 3), a
  // portal at y 4 and height 2 (2 to 4) overlaps; one from 3 to 5 only touches and does not count.
  const auto portalOn = [&](int side) {
    for (const auto& entry : layout_.edgePortalData) {
      const PhysicalProperties* portal = entry.first->body;
      if (portal == nullptr) continue;
      const BoundingBox& p = portal->bb;
      const bool across = side == 2 ? p.x < box.x + box.width && p.x + p.width > box.x
                                    : p.y > box.y - box.height && p.y - p.height < box.y;
      if (!across) continue;
      if (side == 0 && p.x <= bounds.minX + NEAR_EDGE) return true;
      if (side == 1 && p.x + p.width >= bounds.maxX - NEAR_EDGE) return true;
      if (side == 2 && p.y - p.height <= bounds.minY + NEAR_EDGE) return true;
    }
    return false;
  };
  // Only outward speed is cancelled, so the player can still walk away from the edge. With maxX 20
  // and width 1, a player at x 19.5 is put back to 19; a velocity of 3 becomes 0, while -2 stays.
  if (box.x < bounds.minX && !portalOn(0)) {
    box.x = bounds.minX;
    body->velocity.x = std::max(body->velocity.x, 0.0f);
  } else if (box.x + box.width > bounds.maxX && !portalOn(1)) {
    box.x = bounds.maxX - box.width;
    body->velocity.x = std::min(body->velocity.x, 0.0f);
  }
  // Tested apart from the sides so that a player in a bottom corner is corrected on both axes in
  // one call.
  if (box.y - box.height < bounds.minY && !portalOn(2)) {
    box.y = bounds.minY + box.height;
    body->velocity.y = std::max(body->velocity.y, 0.0f);
  }
}

// New objects join before the update pass, and drawing comes after it, so the frame shows the
// positions just computed. The banner is drawn last, over the room. Each call updates the objects
// by the last stored delta.
void PlayableArea::render() {
  if (player_ != nullptr) player_->setOffset(sceneGraph_.getViewPortOffset());
  drainQueues();
  if (backdropObject_) backdropObject_->update(lastDelta_);
  updateObjects(lastDelta_);
  sceneGraph_.render(lastDelta_, camera_, true);
  if (nameBanner_) nameBanner_->render(lastDelta_);
}

void PlayableArea::showAreaNameBanner(const std::string& nameKey) {
  bannerName_ = nameKey;
  nameBanner_ = std::make_unique<NameBanner>(context_, nameKey);
}

// Spawns wait in pendingObjects_ until the next render, so the list does not grow under this
// iterator. An object flagged during its own update stays until the next pass.
void PlayableArea::updateObjects(double dt) {
  for (auto it = liveObjects_.begin(); it != liveObjects_.end();) {
    InteractiveObject* object = it->get();
    if (object->removed) {
      // Must precede the erase, since it still reads the object's id and uses its address as a
      // key.
      removeFromScene(object);
      it = liveObjects_.erase(it);
      continue;
    }
    Surface* surface = surfacesByObject_.at(object).get();
    // During a pause only objects marked updateStatic keep running.
    if (!paused_ || object->updateStatic) {
      // A pickup measures its pull toward the player from its surface's position, but drawing
      // places only the surfaces in view, and after the updates: without this a falling pickup
      // off screen would act on where it was last drawn.
      if (surface->body != nullptr) PlaceOnBody(surface);
      object->update(dt);
    }
    // Done after the update, and for skipped objects too, so that the tree matches where the
    // surface now is.
    sceneGraph_.updateInQuadTree(surface);
    ++it;
  }
}

// Draws the room as it stands: no time passes, no object is updated and the name banner is left
// out.
void PlayableArea::renderStatic() { sceneGraph_.render(0.0, camera_, false); }

void PlayableArea::setTranslation(const Vector2& translation) { sceneGraph_.setTranslation(translation); }

// Takes ownership of the surface even on failure, so the caller must not delete it after a throw.
// build() goes straight to addToScene() because the engine was created from the layout.
int PlayableArea::add(Surface* surface, const SurfaceProperty& property) {
  try {
    PhysicsService::RegisterItem(property, physics_.get(), surface);
  } catch (...) {
    delete surface;
    throw;
  }
  return addToScene(surface);
}

int PlayableArea::addToScene(Surface* surface) {
  // The id is taken before the factory runs: an object that spawns while it is built
  // gets an id of its own, distinct from its spawn's.
  const int id = nextObjectId_++;
  sceneGraph_.addToRenderTree(surface);
  InteractiveObject* object;
  try {
    object = factory_.create(surface, id, camera_);
  } catch (...) {
    sceneGraph_.removeFromRenderTree(surface);
    // The body is marked through the surface, so this has to happen before the surface is deleted.
    if (surface->body != nullptr) {
      surface->body->owner = nullptr;
      surface->body->removed = true;
    }
    delete surface;
    throw;
  }
  // Adds 0 to 0.0000999 to the depth, so that surfaces on one layer rarely share the same z. A
  // rand() of 12345 gives 345 and adds 0.0000345.
  surface->translate(AXIS_Z, surface->translation(AXIS_Z) + static_cast<float>(std::rand() % 1000) / 10000000.0f);
  if (object != nullptr) {
    auto [entry, inserted] = surfacesByObject_.emplace(object, nullptr);
    if (inserted) {
      entry->second.reset(surface);
    } else {
      sceneGraph_.removeFromRenderTree(surface);
      delete surface;
    }
    pendingObjects_.emplace(object);
  } else {
    // The factory made no object, so this surface is scenery: it is drawn but never updated by
    // updateObjects(). Its id is still recorded, with a null object.
    staticSurfaces_.emplace_back(surface);
  }
  objectsById_.emplace(id, object);
  return id;
}

// Only flags the object; updateObjects() does the removal, which keeps this usable while the live
// list is being walked. Unknown ids and ids of scenery are ignored.
void PlayableArea::tryRemove(int id) {
  const auto found = objectsById_.find(id);
  if (found != objectsById_.end() && found->second != nullptr) found->second->removed = true;
}

// Null means either an unknown id or a surface without an object.
InteractiveObject* PlayableArea::objectById(int id) const {
  const auto found = objectsById_.find(id);
  return found != objectsById_.end() ? found->second : nullptr;
}

// The cast is needed because the table's key is a non-const pointer; the object is not changed.
// The backdrop is not in the table and yields null.
Surface* PlayableArea::surfaceOf(const InteractiveObject* object) const {
  const auto found = surfacesByObject_.find(const_cast<InteractiveObject*>(object));
  return found != surfacesByObject_.end() ? found->second.get() : nullptr;
}

// Frees the surface but not the object, which the caller still holds. The body and the render tree
// are dealt with first, because erasing the entry destroys the surface both steps need.
void PlayableArea::removeFromScene(InteractiveObject* object) {
  if (object->id != -1) objectsById_.erase(object->id);
  const auto found = surfacesByObject_.find(object);
  if (found == surfacesByObject_.end()) throw std::out_of_range("_Map_base::at");
  Surface* surface = found->second.get();
  if (surface->body != nullptr) {
    surface->body->owner = nullptr;
    surface->body->removed = true;
  }
  sceneGraph_.removeFromRenderTree(surface);
  surfacesByObject_.erase(found);
}

void PlayableArea::drainQueues() {
  while (!pendingObjects_.empty()) {
    liveObjects_.push_back(std::move(pendingObjects_.front()));
    pendingObjects_.pop();
  }
}

// The room keeps no pointer to the result, so the caller owns it. The script gets the same store_
// as the room script, so both work on shared values.
ScriptEnvironment* PlayableArea::createEntityScript(const std::string& script, Scripting::LuaMember* args,
                                                   ScriptedEntity* entity) {
  return new ScriptEnvironment(script, level_, args, ScriptEnvironment::PATH, player_, context_->events,
                               ProfileOf(player_), context_->audio, &itemSpawner_, pump_, &store_, context_->i18n,
                               entity, QUEST_FILE);
}

// Writes through the pointer that effects_ was also given, so this resets the offset the effects
// use and the one render() passes to the player.
void PlayableArea::resetViewportOffsets() {
  Point* offset = sceneGraph_.getViewPortOffsetPtr();
  offset->x = 0.0f;
  offset->y = 0.0f;
}

void PlayableArea::detachPlayer() {
  if (player_ != nullptr) player_->detachFromGraph(physics_.get());
}

void PlayableArea::rejoinPlayer() {
  if (player_ == nullptr) return;
  // Joining a room the player is in already changes nothing in its physics.
  player_->addToGraph(physics_.get(), &itemSpawner_);
  if (player_->currentlyIn() != level_) player_->setAreaName(level_);
}


void PlayableArea::startBackgroundMusic() const {
  if (context_->audio != nullptr) context_->audio->playBackgroundMusic(backgroundTrack(), 1.0f);
}

void PlayableArea::stopBackgroundMusic() const {
  if (context_->audio != nullptr) context_->audio->stopBackgroundMusic();
}

// From here physics stands still and only objects marked updateStatic are updated.
void PlayableArea::handle(const Event::DoorStartTransition&) { paused_ = true; }

void PlayableArea::handle(const Event::ClearStatic&) { staticCleared_ = true; }

void PlayableArea::handle(const Event::SetSquareCurtain& event) {
  if (context_->renderer != nullptr) context_->renderer->setCurtainLimit(event.limit);
}

void PlayableArea::handle(const Event::ArmorChanged& event) {
  if (player_ != nullptr) player_->changeArmor(event.armor);
}

void PlayableArea::handle(const Event::SwordChanged& event) {
  if (player_ != nullptr) player_->changeSword(event.sword);
}

// Only the current room ends the game, but a room that is not current still lets go of the player.
// The place of death is recorded before GameOver is published, and the player is detached last.
void PlayableArea::handle(const Event::PlayerDied&) {
  if (current_) {
    // A missing minimap records the map's origin.
    const Point at = miniMap_ != nullptr ? miniMap_->playerMapCoordinates() : Point{0.0f, 0.0f};
    if (player_ != nullptr) player_->updateRoomOfDeath(at);
    // A slow motion or fast forward in force ends with the game.
    context_->events->publish(Event::AdjustTimeScale{1.0});
    context_->events->publish(Event::GameOver{});
    if (player_ != nullptr) player_->fillBottles();
  }
  detachPlayer();
}

} // namespace Velkor
