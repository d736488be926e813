#pragma once

#include "core/area.h"
#include "core/eventaggregator.h"
#include "sound/audiotype.h"
#include "gameplay/objects/interactiveobjectfactory.h"
#include "gameplay/player/itemspawner.h"
#include "profile/profileevents.h"
#include "render/areatransitions.h"
#include "render/effectframework.h"
#include "render/scenegraph.h"
#include "scripting/scriptenvironment.h"
#include "scriptvalues/scriptevents.h"
#include "scripting/store.h"
#include "render/layout.h"
#include "worlddata/modifygraph.h"

#include <list>
#include <memory>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

class Camera;
class InteractiveObject;
class NameBanner;
class MiniMapScreen;
class Player;
class Surface;
class TilePhysicsEngine;
struct GameContext;
namespace UI {
class MessagePump;
} // namespace UI

// One room while it is played: its physics world, scene, objects and their scripts, the
// room script, its effects and item spawner. Physics and scripts step in advance; object
// updates, removals and re-indexing happen in render, before the scene is drawn.
class PlayableArea : public Area,
                     public TransitionRoom,
                     public ScriptFactory,
                     public ModifyGraph,
                     public SubscribeTo<Event::PlayerDied>,
                     public SubscribeTo<Event::DoorStartTransition>,
                     public SubscribeTo<Event::ArmorChanged>,
                     public SubscribeTo<Event::SwordChanged>,
                     public SubscribeTo<Event::ClearStatic>,
                     public SubscribeTo<Event::SetSquareCurtain> {
public:
  // Takes over the layout's surfaces and backdrop, also when it throws. arrivalPortalId
  // names the edge portal the player comes through (empty for doors, scene loads and the
  // first room). startMusic plays the room's track at once.
  PlayableArea(const SurfaceLayout& layout, GameContext* context, Camera* camera, Player* player,
               UI::MessagePump* pump, const std::string& level, const std::string& arrivalPortalId,
               MiniMapScreen* miniMap, bool startMusic);
  // Draws through target instead of the context's renderer (tests).
  PlayableArea(const SurfaceLayout& layout, GameContext* context, Camera* camera, Player* player,
               UI::MessagePump* pump, const std::string& level, const std::string& arrivalPortalId,
               MiniMapScreen* miniMap, bool startMusic, SceneDrawTarget* target);
  ~PlayableArea() override;
  PlayableArea(const PlayableArea&) = delete;
  PlayableArea& operator=(const PlayableArea&) = delete;

  void advance(double dt) override;
  void render() override;
  void setTranslation(const Vector2& translation) override;
  // The room as it stands, with step 0: nothing is updated, drained or removed.
  void renderStatic() override;

  // ModifyGraph
  int add(Surface* surface, const SurfaceProperty& property) override;
  void tryRemove(int id) override;

  // ScriptFactory
  ScriptEnvironment* createEntityScript(const std::string& script, Scripting::LuaMember* args,
                                        ScriptedEntity* entity) override;
  std::string file() const override { return level_; }

  void handle(const Event::PlayerDied& event) override;
  void handle(const Event::DoorStartTransition& event) override;
  void handle(const Event::ArmorChanged& event) override;
  void handle(const Event::SwordChanged& event) override;
  void handle(const Event::ClearStatic& event) override;
  void handle(const Event::SetSquareCurtain& event) override;

  void setBackdropTranslation(const Vector2& translation) override {
    sceneGraph_.setBackdropTranslation(translation);
  }
  void resetViewportOffsets();
  void setOutlineRendering(bool on) { sceneGraph_.setOutlineRendering(on); }
  void detachPlayer() override;
  // Points the player at this room again after a room that failed to build took it.
  void rejoinPlayer();
  Bounds levelBounds() const override { return layout_.levelBounds; }
  Bounds viewBounds() const override { return layout_.viewBounds; }
  std::string getBackdropKey() const override { return layout_.backdropName; }
  AudioType::Type backgroundTrack() const { return static_cast<AudioType::Type>(layout_.backgroundTrack); }
  void startBackgroundMusic() const;
  void stopBackgroundMusic() const;
  // Raise std::out_of_range for an id the room does not hold.
  Surface* edgePortalById(const std::string& id) override { return layout_.edgePortals.at(id); }
  Surface* genericPortalById(const std::string& id) override { return layout_.portalsBySourceId.at(id); }
  bool hasEdgePortal(const std::string& id) const { return layout_.edgePortals.count(id) != 0; }
  bool hasDoor(const std::string& sourceId) const { return layout_.portalsBySourceId.count(sourceId) != 0; }
  // During a room change both rooms hear the player's death: the room being entered is
  // not current and only lets the player go. A room is current when built.
  void setCurrent(bool current) { current_ = current; }
  bool current() const { return current_; }

  TilePhysicsEngine* physics() { return physics_.get(); }
  ItemSpawner* itemSpawner() { return &itemSpawner_; }
  // The object with this id, or null (scenery, removed, or never handed out).
  InteractiveObject* objectById(int id) const;
  // The surface of a pending or live object, or null.
  Surface* surfaceOf(const InteractiveObject* object) const;
  bool paused() const { return paused_; }

  // Shows the area's name over the room from now on (nameKey is translated), replacing
  // the banner shown before; the room draws it after its scene and keeps it.
  void showAreaNameBanner(const std::string& nameKey);
  const NameBanner* nameBanner() const { return nameBanner_.get(); }
  // The name key of the banner shown, empty while there is none.
  const std::string& bannerName() const { return bannerName_; }

private:
  void build(const std::string& arrivalPortalId, bool startMusic);
  int addToScene(Surface* surface);
  void removeFromScene(InteractiveObject* object);
  void drainQueues();
  void holdPlayerInside();
  void updateObjects(double dt);
  void subscribeAll();
  void unsubscribeAll();

  // The layout's surfaces until the room has taken each into its scene, so that a room
  // failing to build frees them whatever step it failed at.
  struct UnplacedSurfaces {
    explicit UnplacedSurfaces(const SurfaceLayout& layout);
    ~UnplacedSurfaces();
    std::vector<Surface*> surfaces;
    Surface* backdrop;
  };

  UnplacedSurfaces unplaced_;
  bool staticCleared_ = false;
  bool paused_ = false;
  std::unordered_map<int, InteractiveObject*> objectsById_;
  int nextObjectId_ = 0;
  std::unique_ptr<Surface> backdropSurface_;
  std::unique_ptr<InteractiveObject> backdropObject_;
  std::unique_ptr<ScriptEnvironment> roomScript_;
  ItemSpawner itemSpawner_;
  SurfaceLayout layout_;
  std::unique_ptr<TilePhysicsEngine> physics_;
  SceneGraph sceneGraph_;
  Camera* camera_;
  double lastDelta_ = 0.0;
  std::unordered_map<InteractiveObject*, std::unique_ptr<Surface>> surfacesByObject_;
  std::vector<std::unique_ptr<Surface>> staticSurfaces_;
  InteractiveObjectFactory factory_;
  std::queue<std::unique_ptr<InteractiveObject>> pendingObjects_;
  std::list<std::unique_ptr<InteractiveObject>> liveObjects_;
  Player* player_;
  EffectFramework effects_;
  GameContext* context_;
  std::string level_;
  std::string bannerName_;
  UI::MessagePump* pump_;
  MiniMapScreen* miniMap_;
  Scripting::Store store_;
  bool subscribed_ = false;
  std::unique_ptr<NameBanner> nameBanner_;
  bool current_ = true;
};

} // namespace Velkor
