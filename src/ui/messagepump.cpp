/*
 * Decides which part of the in-game interface runs and receives input in each frame. Most requests
 * first check that the pictures they need exist, then push an element on a first-in, first-out
 * queue, whose front alone is updated and offered gui keys until it is disposed. An open page
 * comes before all of that: meanwhile the queue, the boss meters and the notifications stand
 * still. Notifications have their own queue, which advances only while nothing blocks. Adapters
 * for script players are kept here because queued elements hold pointers to them.
 */
#include "ui/messagepump.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "scripting/luafunction.h"
#include "scriptvalues/luatypes.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/inputoverlay.h"
#include "ui/dialogue/dialog.h"
#include "ui/dialogue/healer.h"
#include "ui/dialogue/letter.h"
#include "ui/dialogue/portalguielement.h"
#include "ui/dialogue/portrait.h"
#include "ui/dialogue/scriptedshopcontainer.h"
#include "ui/dialogue/shop.h"
#include "ui/dialogue/sign.h"
#include "ui/dialogue/smallletter.h"
#include "ui/hud/bossmeter.h"
#include "ui/hud/charmguielement.h"
#include "ui/hud/itembanner.h"
#include "ui/hud/notificationelement.h"
#include "ui/playeradapter.h"
#include "resources/screenkeys.h"
#include "ui/yesnodlg.h"

namespace Velkor::UI {

namespace {
// A starting size for the meter table, not a limit on how many meters it can hold.
constexpr size_t METER_BUCKETS = 10;
} // namespace

MessagePump::MessagePump(GameContext* context_) : context(context_), bossMeters_(METER_BUCKETS) {}

// The page host goes first, then the meters, the notifications and the elements.
MessagePump::~MessagePump() = default;

void MessagePump::update(double dt) {
  pageHost_.update(dt);
  // The host is updated before this test, so a page that closes during its update lets the rest
  // run in the same frame, and one that opens there stops it at once.
  if (pageHost_.isOpened()) return;
  if (!elements.empty()) {
    // Removal follows the update directly, so an element that finishes now no longer holds back
    // the notifications below. Its successor becomes the front at once but gets its first update
    // in the next frame.
    if (elements.front() != nullptr) elements.front()->update(dt);
    removeProcessed(elements);
  }
  for (auto& entry : bossMeters_) entry.second->render(dt);
  // Notifications wait while a page opened meanwhile or a blocking element is shown.
  if (isBlocking()) return;
  if (!notifications.empty()) {
    if (notifications.front() != nullptr) notifications.front()->update(dt);
    removeProcessed(notifications);
  }
}

// An empty slot pushed by mistake goes like a disposed element.
bool MessagePump::removeProcessed(Queue& queue) {
  bool removed = false;
  // The loop clears a whole run of finished entries in one call: a queue of disposed, null, live
  // is left with the live one at the front.
  while (!queue.empty() && (queue.front() == nullptr || queue.front()->isDisposed())) {
    queue.pop();
    removed = true;
  }
  return removed;
}

// Only the front element counts; a blocking one further back has no effect until its turn comes.
bool MessagePump::isBlocking() const {
  if (pageHost_.isOpened()) return true;
  const DisposableElement* front = peek();
  return front != nullptr && front->isBlocking();
}

// An open page takes the key alone and the element behind it sees nothing. With neither a page nor
// an element, the key is dropped.
void MessagePump::guiActionKeyPressed(GuiAction action) {
  if (pageHost_.isOpened())
    pageHost_.actionKeyPressed(action);
  else if (DisposableElement* front = peek())
    front->actionKeyPressed(action);
}

// The receiver is chosen by the state at release, so an element can get the release of a key whose
// press went to a page that has closed since.
void MessagePump::guiActionKeyReleased(GuiAction action) {
  if (pageHost_.isOpened())
    pageHost_.actionKeyReleased(action);
  else if (DisposableElement* front = peek())
    front->actionKeyReleased(action);
}

// Unlike gui actions, these go to the page host whether or not a page is open, and queued elements
// are not offered them. The host is also where addMappedMenu ties such an action to a page.
void MessagePump::actionKeyPressed(InputAction action) { pageHost_.actionKeyPressed(action); }

void MessagePump::actionKeyReleased(InputAction action) { pageHost_.actionKeyReleased(action); }

void MessagePump::addHudElement(RawElement* element) { pageHost_.addHudElement(element); }

void MessagePump::addMappedMenu(InputAction action, InGameGUIElement* page) { pageHost_.mapToAction(action, page); }

// Null stands for an empty queue and for an empty front slot alike, so callers need a single test.
DisposableElement* MessagePump::peek() const { return elements.empty() ? nullptr : elements.front().get(); }

bool MessagePump::hasNotification() const { return !notifications.empty(); }

// This only tells the front notification to end; the entry itself leaves the queue in update, and
// until then hasNotification still returns true. A front entry of another type fails the cast and
// is left alone.
void MessagePump::disposeNotification() {
  if (notifications.empty()) return;
  if (auto* notification = dynamic_cast<NotificationElement*>(notifications.front().get())) notification->dispose();
}

// Callers run this before they build an element, so a missing picture fails the request itself and
// leaves the queue unchanged.
void MessagePump::requirePictures(const std::vector<std::string>& names) const {
  for (const std::string& name : names)
    if (context->resources.count(name) == 0) throw EngineException("the resource pack has no picture '" + name + "'");
}

void MessagePump::banner(const std::string& title, const std::string& description, const std::string& resource,
                         const std::string& track, Profile* profile) {
  requirePictures({resource, BORDER});
  elements.push(std::make_unique<ItemBanner>(context, title, description, resource, track, profile));
}

void MessagePump::dialog(const std::unordered_map<std::string, IO::ActorDetails>& actors,
                         std::vector<IO::DialogPiece> pieces) {
  requirePictures({Keys::Dialogue::CURSOR, BORDER});
  for (const auto& actor : actors) requirePictures(actor.second.layers);
  elements.push(std::make_unique<Dialog>(context, actors, std::move(pieces)));
}

// Scripts of the game run with its Player; the trading screens and the shrine need that one.
PlayerAdapter& MessagePump::gamePlayer(ScriptedPlayer* player, const char* purpose) {
  std::unique_ptr<PlayerAdapter> seen = PlayerAdapter::Of(player);
  if (seen == nullptr) throw EngineException(std::string("this script has no player ") + purpose);
  // The first adapter made for a player is kept and later ones are dropped, so the address handed
  // to an earlier element stays valid when the same player opens another screen.
  std::unique_ptr<PlayerAdapter>& kept = players_[player];
  if (kept == nullptr) kept = std::move(seen);
  return *kept;
}

void MessagePump::requirePortraits(const std::unordered_map<std::string, IO::ActorDetails>& actors,
                                   const Profile& profile) const {
  for (const auto& actor : actors) requirePictures(actor.second.layers);
  // The player's own layers depend on the sword and armor in the profile, so they are worked out
  // anew for each request.
  requirePictures(PlayerPortrait::Layers(profile.sword(), profile.armor()));
}

void MessagePump::healer(ScriptedPlayer* scriptPlayer, const std::unordered_map<std::string, IO::ActorDetails>& actors,
                         std::vector<IO::DialogPiece> pieces, int pricePerPoint) {
  // The player comes first because the portrait check below reads its profile.
  PlayerAdapter& player = gamePlayer(scriptPlayer);
  requirePictures({BORDER, Keys::Gui::SELECT_ARROW, Keys::Hud::HUD_ELEMS});
  requirePortraits(actors, *player.getProfile());
  elements.push(std::make_unique<Healer>(context, &player, actors, pieces, pricePerPoint));
}

void MessagePump::shop(ScriptedPlayer* scriptPlayer, const std::unordered_map<std::string, IO::ActorDetails>& actors,
                       std::vector<IO::DialogPiece> pieces, std::vector<std::unique_ptr<Scripting::LuaMember>> items) {
  PlayerAdapter& player = gamePlayer(scriptPlayer);
  // The grid and the bank are built later, in the middle of a frame: their pictures too.
  requirePictures({BORDER, Keys::Gui::SELECT_ARROW, Keys::Gui::SHOP_ITEMS, Keys::Hud::HUD_SELECTOR,
                   Keys::Glyph::OVERLAY_XBOX, Keys::Hud::GOLD});
  requirePortraits(actors, *player.getProfile());
  std::vector<std::unique_ptr<ScriptedShopContainer>> goods;
  // Labels count from one: items[0] becomes "item 1". Each item is moved into its container, which
  // leaves the vector's slots empty.
  for (size_t i = 0; i < items.size(); ++i)
    goods.push_back(std::make_unique<ScriptedShopContainer>(std::move(items[i]), "item " + std::to_string(i + 1)));
  elements.push(std::make_unique<Shop>(context, &player, actors, pieces, std::move(goods)));
}

void MessagePump::portals(ScriptedPlayer* scriptPlayer, const std::vector<Scripting::PortalDestination>& destinations) {
  PlayerAdapter& player = gamePlayer(scriptPlayer);
  requirePictures({BORDER, Keys::Gui::SCROLLBARS, Keys::ProfileMenu::SELECTOR});
  std::vector<PortalGuiData> data;
  // Every destination is checked before the element is made, so one bad name rejects the whole
  // list and nothing is queued.
  for (const auto& [name, level] : destinations) {
    if (PortalGuiElement::AreaKey(name) == nullptr) throw EngineException("'" + name + "' is no travel portal");
    data.emplace_back(name, level);
  }
  elements.push(std::make_unique<PortalGuiElement>(context, &player, std::move(data)));
}

void MessagePump::charms(ScriptedPlayer* scriptPlayer) {
  // The purpose completes the error text: "this script has no player to wear charms".
  PlayerAdapter& player = gamePlayer(scriptPlayer, "to wear charms");
  requirePictures({BORDER, Keys::Hud::HUD_SELECTOR, Charms::PLACEHOLDER, Charms::KEY_MAGIC, Charms::KEY_MOVEMENT,
                   Charms::KEY_COMBAT, Charms::KEY_SELECTED});
  elements.push(std::make_unique<CharmGuiElement>(context, &player));
}

void MessagePump::sign(const std::string& text) {
  requirePictures({Keys::Dialogue::WOODEN_SIGN});
  elements.push(std::make_unique<Sign>(context, text));
}

void MessagePump::letter(const std::string& header, const std::string& body, const std::string& footer) {
  requirePictures({Keys::Dialogue::LETTER_POPUP});
  elements.push(std::make_unique<Letter>(context, header, body, footer));
}

void MessagePump::smallLetter(const std::string& text) {
  requirePictures({Keys::Dialogue::LETTER_POPUP_SMALL});
  elements.push(std::make_unique<SmallLetter>(context, text));
}

// The answer reaches the script once; after the script's environment is gone it calls nothing.
void MessagePump::yesNoDialog(const std::string& question, std::shared_ptr<Scripting::LuaFunction> answer) {
  auto dialog = std::make_unique<YesNoDlg>(context, question);
  dialog->onSelect([answer = std::move(answer)](bool yes) mutable {
    if (!answer) return;
    // Moving the function out empties the capture before the call, so a second answer returns
    // above even if it arrives while the script's function is still running. The local pointer
    // keeps the function alive until the call ends.
    const std::shared_ptr<Scripting::LuaFunction> callback = std::move(answer);
    const std::unique_ptr<Scripting::LuaMember> value(Scripting::CreateLuaBoolean(yes));
    callback->call({value.get()});
  });
  elements.push(std::move(dialog));
}

void MessagePump::pushBossMeter(const std::string& name, int max) {
  // A name already present keeps its meter and its current value; the new maximum is ignored.
  if (bossMeters_.count(name) != 0) return;
  // The row is the number of meters already there: 0 for the first, 1 for the second. Rows stay
  // distinct because meters are not removed singly, only all at once.
  const int row = static_cast<int>(bossMeters_.size());
  bossMeters_.emplace(name, std::make_unique<BossMeter>(context, name, max, row));
}

// An unknown name throws std::out_of_range here, and likewise when reducing or reading a meter;
// hasBossMeter tells beforehand.
void MessagePump::setBossMeter(const std::string& name, int value) { bossMeters_.at(name)->set(value); }

void MessagePump::reduceBossMeter(const std::string& name, int amount) { bossMeters_.at(name)->reduce(amount); }

int MessagePump::bossMeterValue(const std::string& name) const { return bossMeters_.at(name)->value(); }

bool MessagePump::hasBossMeter(const std::string& name) const { return bossMeters_.count(name) != 0; }

// Afterwards rows start from 0 again, and a name used before can be pushed with a new maximum.
void MessagePump::clearBossMeters() { bossMeters_.clear(); }

} // namespace Velkor::UI
