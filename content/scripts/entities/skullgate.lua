-- A skull gate: an invisible band across a room, its ends beyond the walls and out of
-- sight, along which ghost skulls fly. A ghost skull flies through walls and never turns, so
-- each is soon out of the room: once it has had the time to fly the band's length, the gate
-- takes it away, and another comes out of the band's end farther from the player, flies
-- past the player (in its wave) and on to the other end. Level argument: skull, the id of
-- the skull the level places, the first to fly.
local SKULL = "RESOURCES\\ENEMIES\\GHOST-SKULL"
-- A ghost skull flies 0.35 screen units a second and is a cell (0.08) wide.
local SPEED = 0.35
local WIDTH = 0.08
local DEPTH = 0.2

local band
local skull
local untilGone

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, visible = false})
  band = entity:getBoundingBox()
  skull = args.skull
  if type(skull) ~= "number" then
    log:error("The skull gate of " .. scene:levelFile() .. " names no skull (argument 'skull')")
    skull = nil
  end
  untilGone = (band.width - WIDTH) / SPEED
end

function update(dt)
  untilGone = untilGone - dt
  if untilGone > 0 then return end
  if skull ~= nil then items:rm(skull) end
  local px = player:position()
  local east = px < band.x + band.width / 2
  skull = items:spawn(SKULL, east and band.x + band.width - WIDTH or band.x, band.y, DEPTH)
  untilGone = (band.width - WIDTH) / SPEED
end
