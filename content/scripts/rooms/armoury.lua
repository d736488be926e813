-- The armoury: whoever enters is given the shield and the five items. Which of them take
-- part in the equip cycle is chosen in the inventory.
-- Over the room, the short-lived particles play in turn, over and over, each at its own
-- place where the whole room is in view: sparks, a shard, an arrow's streak of after-images,
-- the fire and the dust explosions and a plume of smoke. The ember the level places glows
-- on by itself.

local SPARK = "RESOURCES\\PARTICLES\\SPARK"
local SHARD = "RESOURCES\\PARTICLES\\SHARD"
local SMOKE = "RESOURCES\\PARTICLES\\SMOKE"
local AFTER_IMAGES = "RESOURCES\\PARTICLES\\ARROW-AFTER-IMAGES-16X16"
local DUST = "RESOURCES\\PARTICLES\\EXPLOSION_16X16"
local FIRE = "RESOURCES\\ENEMIES\\PARTICLE_EXPLOSION_SPRITESHEET"

local CYCLE = 4.0
-- The first round starts once the room's entry transition (1 s) is over.
local FIRST = 1.5
local DEPTH = 0.2
-- A shard falls for ever: it is taken away once it has fallen out of sight.
local SHARD_TIME = 2.0

local shards = {}

-- Each show starts `at` seconds into the round and spawns `times` times, `every` seconds
-- apart; spawn gets the count from 0.
local shows = {
  {at = 0.0, times = 3, every = 0.15, spawn = function(n)
    items:spawnGrid(SPARK, -5, 3, DEPTH, {vx = 0.15 * (n - 1), vy = 0.7})
  end},
  {at = 0.6, times = 1, spawn = function()
    local id = items:spawnGrid(SHARD, -9, 2, DEPTH, {frame = "piece_2", vx = 0.15, vy = 0.9})
    shards[id] = SHARD_TIME
  end},
  {at = 1.2, times = 12, every = 0.04, spawn = function(n)
    items:spawnGrid(AFTER_IMAGES, -4 + 0.75 * n, 4, DEPTH)
  end},
  {at = 1.9, times = 1, spawn = function() items:spawnGrid(FIRE, -2, 1, DEPTH) end},
  {at = 2.5, times = 1, spawn = function() items:spawnGrid(DUST, 4, 0, DEPTH) end},
  {at = 3.0, times = 3, every = 0.25, spawn = function() items:spawnGrid(SMOKE, 6, 1, DEPTH) end},
}

local clock = -FIRST
local done = {}

function main(args)
  if not profile:loaded() then return end
  if not profile:specialUnlocked() then profile:unlockSpecial() end
  for slot = 0, 4 do
    if not profile:secondaryUnlocked(slot) then profile:unlockSecondary(slot) end
  end
end

function update(dt)
  for id, left in pairs(shards) do
    if left <= dt then
      items:rm(id)
      shards[id] = nil
    else
      shards[id] = left - dt
    end
  end
  clock = clock + dt
  if clock >= CYCLE then
    clock = clock - CYCLE
    done = {}
  end
  for index, show in ipairs(shows) do
    local count = done[index] or 0
    while count < show.times and clock >= show.at + count * (show.every or 0) do
      show.spawn(count)
      count = count + 1
    end
    done[index] = count
  end
end
