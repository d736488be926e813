-- The training ground: a ghost skull flies through walls and never turns, so the one the
-- level places is soon gone. Once the last one is out of sight, another comes out of the
-- wall farther from the player, flies past the player (over a standing player's head, in
-- its wave) and on through the other wall, out of sight, where it is taken away.

local SKULL = "RESOURCES\\ENEMIES\\GHOST-SKULL"
-- Grid columns just outside the screen beyond each wall (the walls stand at -12 and 12),
-- and the row the skulls fly from.
local WEST, EAST = -14, 13
local ROW = -1
-- Skulls fly 0.35 screen units a second; a column is 0.08 wide.
local CROSSING = (EAST - WEST) * 0.08 / 0.35
-- The placed skull, flying from mid-room, is out of sight by then.
local FIRST = 5.0

local skull = nil
local untilNext = FIRST

function main(args)
end

function update(dt)
  untilNext = untilNext - dt
  if untilNext > 0 then return end
  if skull ~= nil then items:rm(skull) end
  local px = player:positionGrid()
  skull = items:spawnGrid(SKULL, px < (WEST + EAST) / 2 and EAST or WEST, ROW, 0.2)
  untilNext = CROSSING
end
