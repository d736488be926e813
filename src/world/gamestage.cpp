/*
 * Runs a game in progress: it owns the player, the camera, the menus and the rooms, and passes
 * time, keys and events on to them. A portal event builds the target room into nextArea_ and
 * starts a transition; advance moves it on, and render draws it and calls swapRooms once it has
 * finished. A cutscene or a blocking dialog suspends normal play. Objects that handlers replace
 * may still be running, so they wait in retired_ until the frame call returns.
 */
#include "world/gamestage.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/sounds.h"
#include "devtools/console.h"
#include "gameplay/player/player.h"
#include "physics/tilephysicsengine.h"
#include "profile/profile.h"
#include "render/debugwriter.h"
#include "render/surfacerenderer.h"
#include "resources/i18n.h"
#include "scripting/scripteventaggregator.h"
#include "ui/hud/questnotificationelement.h"
#include "world/areafactory.h"
#include "world/playablearea.h"

#include <exception>
#include <utility>

namespace Velkor {

namespace {

constexpr const char* AREA_CONFIG_FILE = "data/config.json";

// Whatever the menu's pages throw (a missing picture, a damaged quest file) fails the
// stage as an engine error, which the title screen reports and survives.
std::unique_ptr<InventoryScreen> MakeInventory(StageScreens* screens, GameContext* context, Player* player,
                                               UI::MessagePump* pump, BigMapScreen* bigMap) {
  try {
    return screens->inventory(context, player, pump, bigMap);
  } catch (const std::exception& e) {
    throw EngineException(std::string("Cannot build the in-game menu: ") + e.what());
  }
}

} // namespace

// Goes through clear, so that the order there also holds on destruction, whatever the order of the
// members.
GameStage::Retired::~Retired() { clear(); }

void GameStage::Retired::clear() {
  // A transition points at its rooms and has to go while they still exist.
  transitions.clear();
  rooms.clear();
  cutscenes.clear();
}

// Ends what handlers replaced once the stage's own call returns, also by an exception.
class GameStage::ClearRetiredOnReturn {
public:
  explicit ClearRetiredOnReturn(Retired& retired) : retired_(retired) {}
  ~ClearRetiredOnReturn() { retired_.clear(); }
  ClearRetiredOnReturn(const ClearRetiredOnReturn&) = delete;
  ClearRetiredOnReturn& operator=(const ClearRetiredOnReturn&) = delete;

private:
  Retired& retired_;
};

// The null screens make the main constructor create and own a default set.
GameStage::GameStage(AreaFactory* factory, Profile* profile, GameContext* context, const std::string& level,
                     Console* console)
    : GameStage(factory, profile, context, level, console, nullptr) {}

// The stage touches the console and the events only in the body, so a failure among the members
// needs no undoing. A failure in the body is undone by the catch block before it is passed on.
GameStage::GameStage(AreaFactory* factory, Profile* profile, GameContext* context, const std::string& level,
                     Console* console, StageScreens* screens)
    : context_(context),
      areaFactory_(factory),
      console_(console),
      profile_(profile),
      ownScreens_(screens == nullptr ? std::make_unique<StageScreens>() : nullptr),
      screens_(screens != nullptr ? screens : ownScreens_.get()),
      messagePump_(context),
      player_(std::make_unique<Player>(context, profile, &camera_, &messagePump_)),
      playerView_(player_.get()),
      hud_(screens_->hud(context, player_.get())),
      miniMap_(screens_->miniMap(context, player_.get())),
      bigMap_(screens_->bigMap(context, player_.get())),
      inventory_(MakeInventory(screens_, context, player_.get(), &messagePump_, bigMap_.get())),
      areaConfiguration_(AREA_CONFIG_FILE) {
  // What the console held before: the running stage's player and hub stay its own when
  // this stage fails.
  Player* const heldPlayer = console_ != nullptr ? console_->player() : nullptr;
  UI::MessagePump* const heldPump = console_ != nullptr ? console_->messagePump() : nullptr;
  try {
    if (console_ != nullptr) console_->setPlayer(player_.get());
    if (context_->renderer != nullptr) context_->renderer->setCurtainLimit(0.0f);
    Log::Write(Log::info,
               "Starting game with PROFILE_" + std::to_string(static_cast<int>(profile->profileNumber()) + 1));
    // The first room is entered through no portal, hence the empty id. Its music starts at once,
    // as no transition follows that would start it.
    currentArea_ = areaFactory_->create(level, "", &camera_, player_.get(), &messagePump_, miniMap_.get(), true);
    camera_.setLevelBounds(currentArea_->levelBounds());
    camera_.setViewBounds(currentArea_->viewBounds());
    // Comes after the first room is in place, because several handlers use currentArea_ without a
    // test.
    subscribeAll();
    // A game started away from its checkpoint room has no place of its own in it.
    if (profile->checkpointArea() != level) player_->setPosition(Vector2(0.0f, 0.0f));
    const Vector2 ground = player_->lastKnownGroundPosition();
    camera_.realignForNewScene(Point{ground.x, ground.y});
    if (console_ != nullptr) console_->setMessagePump(&messagePump_);
    // The HUD, both maps and the inventory may be null, so each is tested before a call is made on
    // it.
    if (hud_) messagePump_.addHudElement(hud_->element());
    if (bigMap_) messagePump_.addMappedMenu(InputAction::Menu, bigMap_->page());
    if (inventory_) messagePump_.addMappedMenu(InputAction::Pause, inventory_->page());
  } catch (...) {
    // No destructor runs for a stage that was never made.
    unsubscribeAll();
    releaseConsole(heldPlayer, heldPump);
    // Null if the room itself could not be made. Otherwise it lets the player go before the
    // members are destroyed.
    if (currentArea_) currentArea_->detachPlayer();
    throw;
  }
}

GameStage::~GameStage() {
  // The console must not reach the player and hub once they are gone.
  releaseConsole(nullptr, nullptr);
  // Done before anything is taken apart, so that no event reaches a half-destroyed stage.
  unsubscribeAll();
  // Retired transitions can point at the current or the next room and must go before them.
  retired_.clear();
  cutscene_.reset();
  // A transition goes before the rooms it points at, and the rooms let the player go.
  transition_.reset();
  if (nextArea_) nextArea_->detachPlayer();
  nextArea_.reset();
  // Needs no test: a stage without a first room fails in its constructor, and swapRooms puts
  // another room in its place.
  currentArea_->detachPlayer();
  currentArea_.reset();
}

// The next stage is built before this one goes and hands the console its own player
// first: only what the console still holds of this stage is taken back.
void GameStage::releaseConsole(Player* player, UI::MessagePump* pump) {
  if (console_ == nullptr) return;
  // If the next stage has already entered its player, the comparison fails and that entry is left
  // alone. The pump is compared separately, since the two can change hands at different times.
  if (console_->player() == player_.get()) console_->setPlayer(player);
  if (console_->messagePump() == &messagePump_) console_->setMessagePump(pump);
}

// The old console gives up this stage's player and hub before the pointer changes. Passing null
// only disconnects.
void GameStage::setConsole(Console* console) {
  releaseConsole(nullptr, nullptr);
  console_ = console;
  if (console_ != nullptr) {
    console_->setPlayer(player_.get());
    console_->setMessagePump(&messagePump_);
  }
}

// Every type listed here must also be in unsubscribeAll, or the aggregator would keep a
// subscription for a stage that is gone.
void GameStage::subscribeAll() {
  EventAggregator* events = context_->events;
  events->subscribe<Event::ReleaseInputKeys>(this);
  events->subscribe<Event::ForcePauseGame>(this);
  events->subscribe<Event::HideHud>(this);
  events->subscribe<Event::ShowHud>(this);
  events->subscribe<Event::ToggleOutlines>(this);
  events->subscribe<Event::ShowNameBanner>(this);
  events->subscribe<Event::EdgePortalTransition>(this);
  events->subscribe<Event::DoorPortalTransition>(this);
  events->subscribe<Event::LockMenu>(this);
  events->subscribe<Event::UnlockMenu>(this);
  events->subscribe<Event::VirtualKeyEvent>(this);
  events->subscribe<Event::QuestUnlocked>(this);
  events->subscribe<Event::ObjectiveCompleted>(this);
  events->subscribe<Event::NewSceneLoaded>(this);
  events->subscribe<Event::ShowInventoryItem>(this);
  events->subscribe<Event::SetShaderParam>(this);
  events->subscribe<Event::StartBossFight>(this);
  events->subscribe<Event::EndBossFight>(this);
  events->subscribe<Event::StartCutscene>(this);
  events->subscribe<Event::WarpToCheckpoint>(this);
  events->subscribe<Event::CloseMenu>(this);
}

void GameStage::unsubscribeAll() {
  EventAggregator* events = context_->events;
  events->unsubscribe<Event::ReleaseInputKeys>(this);
  events->unsubscribe<Event::ForcePauseGame>(this);
  events->unsubscribe<Event::HideHud>(this);
  events->unsubscribe<Event::ShowHud>(this);
  events->unsubscribe<Event::ToggleOutlines>(this);
  events->unsubscribe<Event::ShowNameBanner>(this);
  events->unsubscribe<Event::EdgePortalTransition>(this);
  events->unsubscribe<Event::DoorPortalTransition>(this);
  events->unsubscribe<Event::LockMenu>(this);
  events->unsubscribe<Event::UnlockMenu>(this);
  events->unsubscribe<Event::VirtualKeyEvent>(this);
  events->unsubscribe<Event::QuestUnlocked>(this);
  events->unsubscribe<Event::ObjectiveCompleted>(this);
  events->unsubscribe<Event::NewSceneLoaded>(this);
  events->unsubscribe<Event::ShowInventoryItem>(this);
  events->unsubscribe<Event::SetShaderParam>(this);
  events->unsubscribe<Event::StartBossFight>(this);
  events->unsubscribe<Event::EndBossFight>(this);
  events->unsubscribe<Event::StartCutscene>(this);
  events->unsubscribe<Event::WarpToCheckpoint>(this);
  events->unsubscribe<Event::CloseMenu>(this);
}

bool GameStage::canAccessMenu() const { return !transition_ && !player_->isLocked() && !menuLocked_; }

void GameStage::advance(double dt) {
  // Declared first and therefore destroyed last, on every return below. Until then a transition or
  // a room that was replaced from within its own call stays alive.
  const ClearRetiredOnReturn clear(retired_);
  // Ticks before the early returns, so the profile's time also runs during cutscenes, dialogs and
  // transitions.
  profile_->tick(dt);
  // render receives no time step and uses this one.
  lastDelta_ = dt;
  if (cutscene_) {
    // The cutscene's callback only sets the flag, so the cutscene is destroyed here and not inside
    // its own call. This call still ends without moving the game; play resumes with the next one.
    if (cutsceneDone_) {
      cutsceneDone_ = false;
      cutscene_.reset();
    }
    return;
  }
  if (messagePump_.isBlocking()) return;
  if (transition_) {
    transition_->advance(dt);
    // During a transition the player gets only the animation step, and the stage itself does not
    // advance the current room.
    player_->advanceAnimationOnly(dt);
    return;
  }
  player_->advance(dt);
  currentArea_->advance(dt);
}

void GameStage::render() {
  const ClearRetiredOnReturn clear(retired_);
  DebugWriter::RenderOverlay();
  if (cutscene_) {
    cutscene_->render(lastDelta_);
    return;
  }
  // Noted before the update, which may close the dialog. The keys are released only when blocking
  // has just ended, not in each free frame.
  const bool wasBlocking = messagePump_.isBlocking();
  messagePump_.update(lastDelta_);
  // Asked again, because the update may have opened or closed a dialog. While one blocks, the
  // player and the room are drawn still and the mini map is not updated.
  if (messagePump_.isBlocking()) {
    player_->renderStatic();
    currentArea_->renderStatic();
    return;
  }
  // A key held through a dialog has to be pressed again.
  if (wasBlocking) player_->releaseAllKeys();
  if (transition_) {
    if (transition_->finished())
      swapRooms();
    else
      transition_->render();
  }
  // Tested anew: if the transition had finished, swapRooms has cleared it, and the same frame goes
  // on to draw the new room in the normal way.
  if (transition_) {
    player_->render();
    if (miniMap_) miniMap_->update(lastDelta_, true);
    return;
  }
  camera_.respectBounds(true, true);
  player_->updateCameraOnPlayer(lastDelta_);
  currentArea_->render();
  player_->render();
  if (miniMap_) miniMap_->update(lastDelta_, false);
}

// Called by render when the transition reports that it has finished, with nextArea_ set. The next
// room becomes the current one, and the old one is destroyed here.
void GameStage::swapRooms() {
  player_->setInTransition(false);
  // A slide puts the player down a fixed way in from the edge it came in by, which may be
  // inside a wall: the player stands on that edge's side of it.
  int cameFrom = 0; // +1 from the east, -1 from the west
  // Has to be read before the transition is reset. Other kinds of transition and vertical slides
  // leave 0, and the player stays where the transition put him.
  if (const auto* slide = dynamic_cast<const SlideAreaTransition*>(transition_.get())) {
    if (slide->direction() == SlideAreaTransition::LEFT) cameFrom = 1;
    if (slide->direction() == SlideAreaTransition::RIGHT) cameFrom = -1;
  }
  // The transition points at both rooms: it goes first.
  transition_.reset();
  // The exchange also leaves nextArea_ null, by which buildRoom knows that the player belongs to
  // currentArea_ again.
  std::unique_ptr<PlayableArea> left = std::exchange(currentArea_, std::move(nextArea_));
  left.reset();
  if (cameFrom != 0) {
    const Bounds bounds = currentArea_->levelBounds();
    // With bounds from 0 to 320, a LEFT slide places the player beside x = 320 and a RIGHT slide
    // beside x = 0.
    currentArea_->physics()->placeBeside(player_->getProperty(), cameFrom, cameFrom > 0 ? bounds.maxX : bounds.minX);
  }
  // The counterpart of setCurrent(false) in buildRoom.
  currentArea_->setCurrent(true);
  // A room entered through a portal was built without music, so its track starts only now.
  currentArea_->startBackgroundMusic();
  camera_.respectBounds(true, true);
  // The room is entered when it is built, at the transition's start; from here it shows.
  Log::Write(Log::trace, "Arrived in area [" + currentArea_->file() + "]");
}

void GameStage::actionKeyPressed(InputAction action) {
  if (action == InputAction::Screenshot) {
    if (context_->renderer != nullptr) context_->renderer->screenshot();
  } else if (action == InputAction::Minimap) {
    if (miniMap_) miniMap_->toggleVisibility();
  }
  // The screenshot and mini map keys are handled above this test and so also work while a dialog
  // blocks.
  if (messagePump_.isBlocking()) return;
  // The key that skips a cutscene must not leave the pause menu open behind it.
  if (canAccessMenu() && !cutscene_) messagePump_.actionKeyPressed(action);
  // Also reached when the menu is locked or a cutscene runs: canAccessMenu only decides whether
  // the pump sees the key.
  player_->actionKeyPressed(action, false);
}

// A key pressed in play and released in a dialog is reported to the pump alone. The player never
// hears of it, which is why render releases all keys when blocking ends.
void GameStage::actionKeyReleased(InputAction action) {
  if (messagePump_.isBlocking())
    messagePump_.actionKeyReleased(action);
  else
    player_->actionKeyReleased(action, false);
}

// A cutscene takes precedence over a dialog queued behind it. With neither, only ok has a use and
// is sent to the scripts as the event "OnGuiOk".
void GameStage::guiActionKeyPressed(GuiAction action) {
  if (cutscene_)
    cutscene_->guiActionKeyPressed(action);
  else if (messagePump_.isBlocking())
    messagePump_.guiActionKeyPressed(action);
  else if (action == GuiAction::Ok)
    Scripting::DispatchSoftEvent("OnGuiOk", nullptr, context_->events);
}

void GameStage::guiActionKeyReleased(GuiAction action) {
  if (cutscene_)
    cutscene_->guiActionKeyReleased(action);
  else if (messagePump_.isBlocking())
    messagePump_.guiActionKeyReleased(action);
}

void GameStage::guiActionKeyRepeated(GuiAction action) {
  // A running cutscene takes no repeats (a held start would skip it) and hides the dialogs
  // queued behind it, which must not move unseen.
  if (cutscene_) return;
  // A repeat is delivered as a further press, so holding a key acts on the dialog again and again.
  if (messagePump_.isBlocking()) messagePump_.guiActionKeyPressed(action);
}

void GameStage::onKeyPressed(KeyInput key) {
  if (inventory_) inventory_->onKeyPressed(key);
}

void GameStage::onButtonPressed(JoystickInput button) {
  if (inventory_) inventory_->onButtonPressed(button);
}

// Room changes.

std::unique_ptr<PlayableArea> GameStage::buildRoom(const std::string& level, const std::string& arrivalPortalId,
                                                   bool startMusic, const std::string& arrivalDoor) {
  // The player belongs to the room being entered while a change runs, else to the live one.
  PlayableArea* home = nextArea_ ? nextArea_.get() : currentArea_.get();
  std::unique_ptr<PlayableArea> room;
  // Stays empty on success. An exception and an absent arrival point both fill it and share the
  // recovery below.
  std::string problem;
  try {
    room = areaFactory_->create(level, arrivalPortalId, &camera_, player_.get(), &messagePump_, miniMap_.get(),
                                startMusic);
    // A room that loads but has no place to arrive at is refused like one that does not load. The
    // door is looked at only when the portal check finds nothing wrong.
    if (!arrivalPortalId.empty() && !room->hasEdgePortal(arrivalPortalId))
      problem = "it has no edge portal [" + arrivalPortalId + "] to arrive at";
    else if (!arrivalDoor.empty() && !room->hasDoor(arrivalDoor))
      problem = "it has no door [" + arrivalDoor + "] to arrive at";
  } catch (const std::exception& e) {
    problem = e.what();
  }
  if (problem.empty()) {
    // The room exists next to the live one during the transition; swapRooms makes it current.
    room->setCurrent(false);
    return room;
  }
  const std::string through = !arrivalPortalId.empty() ? arrivalPortalId : arrivalDoor;
  Log::Write(Log::error, "Cannot enter level [" + level + "]" + (through.empty() ? "" : " at [" + through + "]") +
                             ": " + problem + "; play goes on in [" + home->file() + "]");
  if (room) {
    // Building the room ties the player to it. It has to let go before it is destroyed, and then
    // home takes the player back. When create threw, there is no room left and only the second
    // step applies.
    room->detachPlayer();
    room.reset();
  }
  home->rejoinPlayer();
  return nullptr;
}

// Keeps a replaced room until the frame call returns, since the event that replaced it may have
// come from that room. Null is ignored, so callers can pass nextArea_ without a test.
void GameStage::retire(std::unique_ptr<PlayableArea> room) {
  if (room) retired_.rooms.push_back(std::move(room));
}

void GameStage::createTransition(const std::string& sourceId, const std::string& targetId, const std::string& level,
                                 const std::string& arrivalPortalId, const std::string& sourceAreaName,
                                 const std::string& targetAreaName, AreaTransition::Type type, bool forceBanner,
                                 bool suppressBanner) {
  // Only one portal change runs at a time; a further request is dropped, not queued.
  if (transition_) return;
  // Checked before the target is built, because building a room already takes the player away from
  // the current one.
  if (type == AreaTransition::SLIDE && !currentArea_->hasEdgePortal(sourceId)) {
    Log::Write(Log::error, "Cannot leave level [" + currentArea_->file() + "] through edge portal [" + sourceId +
                               "]: the level has no such portal");
    return;
  }
  // Only a curtain names an arrival door. A slide is checked through arrivalPortalId instead.
  // Music stays off until the swap.
  std::unique_ptr<PlayableArea> next =
      buildRoom(level, arrivalPortalId, false, type == AreaTransition::CURTAIN ? targetId : std::string());
  // Up to here no banner, music or transition has changed, so after a failed build play simply
  // continues.
  if (!next) return;
  retire(std::move(nextArea_));
  nextArea_ = std::move(next);
  // Moving within "Caves" shows no banner, moving from "Caves" to "Harbour" does. forceBanner
  // shows it for equal names as well, and suppressBanner overrules both.
  if (!suppressBanner && (sourceAreaName != targetAreaName || forceBanner))
    nextArea_->showAreaNameBanner(targetAreaName);
  // If both rooms have the same track, it keeps playing through the transition.
  if (nextArea_->backgroundTrack() != currentArea_->backgroundTrack()) currentArea_->stopBackgroundMusic();
  // Taken back by swapRooms.
  player_->setInTransition(true);
  transition_.reset(AreaTransition::Create(sourceId, targetId, level, &playerView_, &camera_, currentArea_.get(),
                                           nextArea_.get(), context_, targetAreaName, type));
}

void GameStage::handle(const Event::EdgePortalTransition& event) {
  if (!player_->portalsEnabled()) return;
  currentArea_->resetViewportOffsets();
  const EdgePortalData& portal = event.data;
  const AreaInfo source = areaConfiguration_.resolveFromPath(portal.sourceLevel);
  const AreaInfo target = areaConfiguration_.resolveFromPath(portal.targetLevel);
  if (transition_) return;
  // Leaving a transition room forces the banner, and entering one suppresses it.
  createTransition(portal.sourceId, portal.targetId, portal.targetLevel, portal.targetId, source.name, target.name,
                   AreaTransition::SLIDE, source.transitionRoom, target.transitionRoom);
}

void GameStage::handle(const Event::DoorPortalTransition& event) {
  if (!player_->portalsEnabled()) return;
  const GenericPortalData& door = event.data;
  const AreaInfo source = areaConfiguration_.resolveFromPath(door.source);
  const AreaInfo target = areaConfiguration_.resolveFromPath(door.destination);
  // Recorded before the test for a running transition, so the door counts as opened even when no
  // room change follows.
  profile_->openDoor(door.source, door.sourceId, door.destination, door.targetId);
  if (transition_) return;
  // No edge portal is involved: buildRoom checks the target id as a door instead. The banner
  // depends on the area names alone.
  createTransition(door.sourceId, door.targetId, door.destination, "", source.name, target.name,
                   AreaTransition::CURTAIN, false, false);
}

void GameStage::handle(const Event::NewSceneLoaded& event) {
  // Unlike a portal, this request replaces a running transition. The new room is built before
  // anything is given up, so a failure leaves that transition running.
  std::unique_ptr<PlayableArea> next = buildRoom(event.level, "", true, "");
  if (!next) return;
  next->setOutlineRendering(outlineRendering_);
  // A running transition may be the caller: it goes when the stage's frame call returns,
  // and before the room it was entering.
  if (transition_) retired_.transitions.push_back(std::move(transition_));
  // A room that was being entered is abandoned. It may have raised this event, so it is retired
  // and not destroyed on the spot.
  if (nextArea_) {
    nextArea_->detachPlayer();
    retire(std::move(nextArea_));
  }
  nextArea_ = std::move(next);
  // Takes the target position from the event. render swaps the rooms when it has finished, the
  // same way as for a portal.
  transition_ = std::make_unique<DummyTransition>(event.level, &playerView_, &camera_, currentArea_.get(),
                                                  nextArea_.get(), event.x, event.y);
}

// The other handlers.

void GameStage::handle(const Event::LockMenu&) { menuLocked_ = true; }

void GameStage::handle(const Event::UnlockMenu&) { menuLocked_ = false; }

void GameStage::handle(const Event::StartCutscene&) {
  std::unique_ptr<CutsceneScreen> next = screens_->cutscene(context_);
  // Without a new cutscene, one that is already running stays.
  if (!next) return;
  if (cutscene_) retired_.cutscenes.push_back(std::move(cutscene_));
  // A flag left over from the replaced cutscene would end the new one at the next advance.
  cutsceneDone_ = false;
  // The callback may capture this, as the stage owns the cutscene and destroys it before itself.
  next->onDone([this] { cutsceneDone_ = true; });
  cutscene_ = std::move(next);
}

void GameStage::handle(const Event::ReleaseInputKeys&) { player_->releaseAllKeys(); }

void GameStage::handle(const Event::HideHud&) {
  if (hud_) hud_->hide();
}

void GameStage::handle(const Event::ShowHud&) {
  if (hud_) hud_->show();
}

void GameStage::handle(const Event::SetShaderParam& event) {
  if (context_->renderer != nullptr) context_->renderer->setShaderParam(event.name, event.value);
}

// Applies at once to the current room and the player; the flag is kept so that a scene loaded
// later starts with the same setting.
void GameStage::handle(const Event::ToggleOutlines&) {
  outlineRendering_ = !outlineRendering_;
  currentArea_->setOutlineRendering(outlineRendering_);
  player_->debug_setOutlineRendering(outlineRendering_);
}

void GameStage::handle(const Event::StartBossFight&) {
  if (miniMap_) miniMap_->available(false);
  player_->inBossFight(true);
}

void GameStage::handle(const Event::EndBossFight&) {
  messagePump_.clearBossMeters();
  if (miniMap_) miniMap_->available(true);
  player_->inBossFight(false);
}

void GameStage::handle(const Event::ForcePauseGame&) {
  // An open dialog, a running transition, a locked player or a locked menu makes the request
  // lapse; it is not made up for later.
  if (messagePump_.isBlocking() || !canAccessMenu()) return;
  // Once the menu blocks, key releases go to the pump, so the player lets go of held keys first.
  player_->releaseAllKeys();
  messagePump_.actionKeyPressed(InputAction::Pause);
}

void GameStage::handle(const Event::ShowInventoryItem& event) {
  // Selected before the pause key is sent, so that the menu opens with this item chosen.
  if (inventory_) inventory_->select(event.x, event.y);
  // Takes the route of a real key press, so a locked menu stays closed here too.
  actionKeyPressed(InputAction::Pause);
}

void GameStage::handle(const Event::VirtualKeyEvent& event) {
  if (event.action == InputAction::Pause) actionKeyPressed(InputAction::Pause);
}

void GameStage::handle(const Event::ShowNameBanner&) {
  currentArea_->showAreaNameBanner(areaConfiguration_.resolveFromPath(currentArea_->file()).name);
}

void GameStage::handle(const Event::WarpToCheckpoint&) {
  if (inventory_) inventory_->hide();
  player_->warpToCheckpoint();
}

void GameStage::handle(const Event::CloseMenu&) {
  if (inventory_) inventory_->hide();
}

void GameStage::handle(const Event::QuestUnlocked& event) {
  Log::Write(Log::info, "New quest: " + event.quest);
  pushQuestNotification("notifications.new_quest", event.quest, Sounds::QUEST_NEW);
}

void GameStage::handle(const Event::ObjectiveCompleted& event) {
  Log::Write(Log::info, "Quest update: " + event.quest);
  if (event.questDone)
    pushQuestNotification("notifications.quest_completed", event.quest, Sounds::QUEST_COMPLETED);
  else
    pushQuestNotification("notifications.quest_updated", event.quest, Sounds::OPEN_CLOSE);
}

void GameStage::pushQuestNotification(const std::string& key, const std::string& quest, AudioType::Type sound) {
  // The pause key's glyph stands where the text names the button.
  const std::string text = context_->i18n->t(key, {{"button", "{input:pause}"}});
  // The notification queue takes the element over, so nothing here has to keep or free it. The
  // quest's name is passed on as it is, apart from the translated text.
  messagePump_.notifications.push(std::make_unique<UI::QuestNotificationElement>(context_, text, quest, sound));
}

} // namespace Velkor
