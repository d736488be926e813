/*
 * Runs a burnable barrier as a small state machine: construction ends by moving it from START to
 * INTACT, and the first fire that reaches it moves it to BURNING. Fire arrives as script events,
 * and both handlers end in burn, which writes the save flag, changes the state and publishes the
 * fire onwards. The cell from pos ties these together: it makes up the save key, the points sent
 * out and the point a burn message is matched against.
 */
#include "gameplay/objects/roots.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/creaturekit.h"
#include "physics/culling.h"
#include "gameplay/player/itemspawner.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profile.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scripteventaggregator.h"

#include <cmath>
#include <memory>

namespace Velkor {

using Scripting::CreateLuaNumber;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;

const std::string Roots::FLAME = "RESOURCES\\SPECIAL\\LANTERN_FLAMES_16X16";

namespace {

const char* const DIRECTIONS[] = {"above", "below", "left", "right"};

} // namespace

void Roots::BurningState::enter(Machine*) {
  Roots* roots = owner_;
  Storyboard story(roots->surface_);
  story
      .then([roots] {
        // Without a spawner only the flames are left out; the wait, the shake and the removal
        // still follow.
        if (roots->spawner_ == nullptr) return;
        const Point cell = roots->pos();
        const float z = roots->entityZValue() + 0.01f;
        // Two columns one cell apart on two rows: for cell (10, 5) the flames stand at x 8.9 and
        // 9.9, y 5 and 6.
        const Point flames[] = {
            {cell.x - 0.1f, cell.y}, {cell.x - 1.1f, cell.y}, {cell.x - 1.1f, cell.y + 1}, {cell.x - 0.1f, cell.y + 1}};
        for (const Point& at : flames)
          Creature::Spawn(roots->spawner_, roots->levelFile_, FLAME, Creature::At::GRID, at.x, at.y, z);
      })
      .waitFor(BURN_SECONDS)
      .then([roots] {
        roots->context_->events->publish(Event::QuakeOccured{1.0f, 0.5, true, Event::QuakeOccured::SINE});
        roots->removeEntity();
      });
  story_ = story;
}

void Roots::BurningState::update(double dt) { story_.tick(dt); }

Roots::Roots(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), burning_(this),
      machine_(createStateTable(), EntityState::START) {
  context_->events->subscribe<Event::ScriptEvent>(this);
  PhysicalProperties* body = surface_->body;
  body->typeWhitelist.insert(TYPE_PASSES);
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = true;
  body->resolveStatic = true;
  surface_->hideInStaticRender = false;
  // Leaves START, because the fire handlers act only in INTACT.
  machine_.trigger(EntityEvent::PLACED);
}

Roots::~Roots() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

// Hands out the address of burning_, which is declared before machine_ and so is already built
// when the constructor calls this. BURNING has no edge out, so roots ignite only once.
Roots::Machine::Table Roots::createStateTable() {
  using Edges = Machine::Edges;
  return Machine::Table{
      {EntityState::START, {Edges{{EntityEvent::PLACED, EntityState::INTACT}}, nullptr}},
      {EntityState::INTACT, {Edges{{EntityEvent::IGNITE, EntityState::BURNING}}, nullptr}},
      {EntityState::BURNING, {Edges{}, &burning_}},
  };
}

// Rounds halves up through the floor of the value plus 0.5: 3.4 gives 3, 3.5 gives 4. A bare cast
// would pull negative values toward zero instead.
Point Roots::pos() const {
  const Point grid = entityGrid();
  return Point{static_cast<float>(static_cast<int>(std::floor(grid.x + 0.5f))),
               static_cast<float>(static_cast<int>(std::floor(grid.y + 0.5f)))};
}

// Cell (12, 7) gives burnroot_12_7. The casts cut off fractions, so callers pass a cell already
// rounded by pos.
std::string Roots::getKey(const Point& cell) {
  return FLAG_PREFIX + std::to_string(static_cast<int>(cell.x)) + "_" + std::to_string(static_cast<int>(cell.y));
}

bool Roots::compare(const Point& a, const Point& b) {
  return std::fabs(a.x - b.x) < 0.001f && std::fabs(a.y - b.y) < 0.001f;
}

void Roots::lateInit() {
  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  if (profile == nullptr || !profile->getBoolean(getKey(pos()))) return;
  surface_->visible = false;
  removeEntity();
}

void Roots::updateEntity(double dt) { machine_.update(dt); }

void Roots::handle(const Event::ScriptEvent& event) {
  if (event.name == EVT_DMG_FIRE)
    handleFire(event);
  else if (event.name == EVT_BURN)
    handleBurn(event);
}

void Roots::handleFire(const Event::ScriptEvent& event) {
  if (state() != EntityState::INTACT) return;
  double x, y, width, height;
  if (!messageNumber(event.data, "x", x) || !messageNumber(event.data, "y", y) ||
      !messageNumber(event.data, "width", width) || !messageNumber(event.data, "height", height)) {
    ignoreMessage(event, "without a box of the numbers x, y, width and height");
    return;
  }
  const BoundingBox box{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                        static_cast<float>(height)};
  if (Culling().hasPartialOverlap(box, surface_->body->bb)) burn();
}

void Roots::handleBurn(const Event::ScriptEvent& event) {
  if (state() != EntityState::INTACT) return;
  // All four points are read before one is compared, so a message lacking a direction is dropped
  // whole even if an earlier point names this cell.
  Point points[4];
  for (int i = 0; i < 4; ++i) {
    const LuaMember* point = messageTable(event.data, DIRECTIONS[i]);
    double x, y;
    if (!messageNumber(point, "x", x) || !messageNumber(point, "y", y)) {
      ignoreMessage(event, "without the tables above, below, left and right of the numbers x and y");
      return;
    }
    points[i] = Point{static_cast<float>(x), static_cast<float>(y)};
  }
  const Point cell = pos();
  for (const Point& point : points)
    if (compare(cell, point)) {
      burn();
      return;
    }
}

void Roots::burn() {
  const Point cell = pos();
  Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  if (profile != nullptr) profile->setBoolean(getKey(cell), true, true);
  const auto point = [](float x, float y) {
    return CreateLuaTable({{"x", CreateLuaNumber(x)}, {"y", CreateLuaNumber(y)}});
  };
  const std::unique_ptr<LuaMember> data(CreateLuaTable({{"above", point(cell.x, cell.y + SPREAD)},
                                                        {"below", point(cell.x, cell.y - SPREAD)},
                                                        {"left", point(cell.x - SPREAD, cell.y)},
                                                        {"right", point(cell.x + SPREAD, cell.y)}}));
  // Must come before the dispatch, during which neighbours publish burn messages of their own.
  // Roots at (10, 5) light those at (8, 5), whose right point is (10, 5) again; the first ones are
  // BURNING by then and ignore it, so the fire does not bounce back and forth.
  machine_.trigger(EntityEvent::IGNITE);
  Scripting::DispatchSoftEvent(EVT_BURN, data.get(), context_->events);
}

} // namespace Velkor
