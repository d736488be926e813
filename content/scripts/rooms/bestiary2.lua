-- The second bestiary room: conduit bullets cross the room over the gallery, bubbles drift
-- in from the left and burst into notes that graze, spews rise from the right and small eyes
-- phase in high on the right, too far to reach the gallery before they fade. The necro fires
-- right of the gallery are lit again every few seconds. A glow fish takes the place of the
-- last as its life ends, and a while after the zone by the glass has ended the fish the tank
-- is stocked again. The brazier burns the gear walker by itself.

local BULLET_EVERY = 2
local BUBBLE_EVERY = 5
local SPEW_EVERY = 3
local EYE_EVERY = 7
local FIRE_EVERY = 5
-- A glow fish's life.
local GLOW_EVERY = 20
local RESTOCK_AFTER = 3

local BULLET = "RESOURCES\\ENEMIES\\CONDUIT\\BULLET-32X32"
-- The rows the bullets fly along, by turns: over the head of a player on the gallery and
-- under the minimap, which the trail they drop is drawn over.
local BULLET_ROWS = {0.75, 1.75}
local BUBBLE = "RESOURCES\\ENEMIES\\NOTE-BUBBLE"
local SPEW = "RESOURCES\\ENEMIES\\BUBBLE-SPEW"
local EYE = "RESOURCES\\ENEMIES\\SMALL-EYE"
local FIRE = "RESOURCES\\ENEMIES\\NECRO-FIRE"
local BULB_FISH = "RESOURCES\\ENEMIES\\DJUNGLE\\BULB_FISH_32X32"
local GLOW_FISH = "RESOURCES\\ENEMIES\\GLOW-FISH"

-- Where the level places them.
local FIRES = {{x = 4, delay = 0}, {x = 6, delay = 0.5}, {x = 8, delay = 1}}
local FIRE_ROW = -5

local bulletTime = 0
local bubbleTime = 0
local spewTime = 0
local eyeTime = 0
local fireTime = 0
local glowTime = 0
local restockIn = nil
local bulletRow = 1

local function glowFish()
  items:spawnGrid(GLOW_FISH, -22, -2, 0.2, {vx = 0.03, vy = 0.015})
  glowTime = 0
end

function main(args)
  scene:onMessage("ban_killed", function()
    restockIn = RESTOCK_AFTER
  end)
end

function update(dt)
  bulletTime = bulletTime + dt
  if bulletTime >= BULLET_EVERY then
    bulletTime = 0
    bulletRow = bulletRow % #BULLET_ROWS + 1
    items:spawnGrid(BULLET, 20, BULLET_ROWS[bulletRow], 0.2, {vx = -0.5, vy = 0})
  end

  bubbleTime = bubbleTime + dt
  if bubbleTime >= BUBBLE_EVERY then
    bubbleTime = 0
    items:spawnGrid(BUBBLE, -22, 1, 0.2, {offset = 0.1, v_scale = 0.4, note_damage = 1})
  end

  spewTime = spewTime + dt
  if spewTime >= SPEW_EVERY then
    spewTime = 0
    items:spawnGrid(SPEW, 20, -4, 0.2, {vx = -0.3, trajectory = 0.1})
  end

  eyeTime = eyeTime + dt
  if eyeTime >= EYE_EVERY then
    eyeTime = 0
    items:spawnGrid(EYE, 14, 5, 0.2, {lifetime = 4})
  end

  fireTime = fireTime + dt
  if fireTime >= FIRE_EVERY then
    fireTime = 0
    for _, fire in ipairs(FIRES) do
      items:spawnGrid(FIRE, fire.x, FIRE_ROW, 0.2, {delay = fire.delay, damage = 4})
    end
  end

  glowTime = glowTime + dt
  if glowTime >= GLOW_EVERY then glowFish() end

  if restockIn ~= nil then
    restockIn = restockIn - dt
    if restockIn <= 0 then
      restockIn = nil
      items:spawnGrid(BULB_FISH, -20, 3, 0.2, {hp = 4, loot = false})
      items:spawnGrid(BULB_FISH, -16, 4, 0.2)
      glowFish()
    end
  end
end
