-- A harpoon on its line: it rises and falls around where it was placed, and what it meets
-- knows it by its script type (33): bubbles burst into a heart, fish and notes die.
-- Level arguments: speed (screen units per second), range (how far it goes each way).

local speed = 0.4
local range = 0.6
local home = nil
local heading = -1

function main(args)
  speed = args.speed or speed
  range = args.range or range
  entity:configure({
    type = 33,
    gravity = false,
    resolveStatic = false,
    resolveDynamic = false,
    invincible = true,
    hidePause = false,
  })
end

function init()
  local _, y = entity:position()
  home = y
  entity:setTrack("default")
end

function update(dt)
  if home == nil then return end
  local _, y = entity:position()
  if y > home + range then
    heading = -1
  elseif y < home - range then
    heading = 1
  end
  entity:setVelocityY(heading * speed)
end
