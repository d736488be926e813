-- The bestiary room: raises spike "a", then every spike, then lowers them all, over and over;
-- now and then a shot crosses the upper room. Poison drips from the room's stalactites, each
-- by its own script (scripts/entities/drip.lua).

local SPIKE_CYCLE = 14
local SHOT_EVERY = 2.5

local PROJECTILE = "RESOURCES\\ENEMIES\\PROJECTILE"

local spikeTime = 0
local spikeStep = 0
local shotTime = 0
local shotSide = 1

function main(args)
end

function update(dt)
  spikeTime = spikeTime + dt
  if spikeStep == 0 and spikeTime >= 1 then
    event:notify("spike-spawn", {id = "a"})
    spikeStep = 1
  elseif spikeStep == 1 and spikeTime >= 5 then
    event:notify("spike-spawn")
    spikeStep = 2
  elseif spikeStep == 2 and spikeTime >= 10 then
    event:notify("spike-despawn")
    spikeStep = 3
  elseif spikeTime >= SPIKE_CYCLE then
    spikeTime = 0
    spikeStep = 0
  end

  shotTime = shotTime + dt
  if shotTime >= SHOT_EVERY then
    shotTime = 0
    shotSide = -shotSide
    items:spawnGrid(PROJECTILE, -8, 5, 0.2, {vx = 0.35 * shotSide, vy = 0, timeout = 3, damage = 1})
  end
end
