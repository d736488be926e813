-- The skeleton wand: each use throws a bolt of bone ahead of the player (script type 13,
-- which breaks blocks and hurts enemies). It needs no ammunition.

local BOLT = "RESOURCES\\EQUIPPABLE\\WAND-BOLT"
local BOLT_SPEED = 1.8
local USE_TIME = 0.3
local COOLDOWN = 0.45

local using = 0
local cooldown = 0

function main(args) end

function update(dt)
  if using > 0 then
    using = using - dt
    -- The item held out; "attack" is the sword's thrust.
    player:setTrack("lantern_use")
  end
  if cooldown > 0 then cooldown = cooldown - dt end
end

function key_down()
  if cooldown > 0 then return end
  cooldown = COOLDOWN
  using = USE_TIME
  local gx, gy = player:positionGrid()
  local side = player:xIsFlipped() and -1 or 1
  items:spawnGrid(BOLT, gx - 0.5 + side, gy + 0.5, 0.1, {vx = side * BOLT_SPEED, kind = 13})
end

function key_up() end

function active() return using > 0 end

function ammo_count() return -1 end

function icon_track() return "wand" end

function unequip() using = 0 end
