-- The flintlock: each use spends one "flint-ammo" on a shot (script type 36, which breaks
-- blocks). Bullets lying in rooms refill it up to "flint-ammo-max".

local SHOT = "RESOURCES\\EQUIPPABLE\\FLINT-SHOT"
local AMMO, AMMO_MAX = "flint-ammo", "flint-ammo-max"
local FIRST_AMMO = 5
local SHOT_SPEED = 2.4
local USE_TIME = 0.25

local using = 0

local function ammo()
  if not profile:loaded() then return -1 end
  return profile:get(AMMO) or 0
end

function main(args)
  -- A new save gets its first shots; without one (the save-slot screen) nothing is kept.
  if profile:loaded() then
    if not profile:has(AMMO) then profile:set(AMMO, FIRST_AMMO, false) end
    if not profile:has(AMMO_MAX) then profile:set(AMMO_MAX, FIRST_AMMO, false) end
  end
end

function update(dt)
  if using > 0 then
    using = using - dt
    player:setTrack("gauntlet_shoot")
  end
end

function key_down()
  if using > 0 or ammo() < 1 then return end
  using = USE_TIME
  profile:set(AMMO, math.floor(ammo() - 1), false)
  local side = player:xIsFlipped() and -1 or 1
  local gx, gy = player:positionGrid()
  items:spawnGrid(SHOT, gx - 0.5 + side * 0.5, gy + 0.5, 0.1, {vx = side * SHOT_SPEED, kind = 36})
end

function key_up() end

function active() return using > 0 end

function ammo_count() return ammo() end

function icon_track() return "flintlock" end
