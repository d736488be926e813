-- The magnet: while its key is held a pull body (script type 28) hangs ahead of the
-- player and draws magnet blocks towards it; letting go drops it.

local PULL = "RESOURCES\\EQUIPPABLE\\MAGNET-PULL"

local pull = nil

local function drop()
  if pull ~= nil then
    items:rm(pull)
    pull = nil
  end
end

function main(args) end

function update(dt)
  -- The item held out; "attack" is the sword's thrust.
  if pull ~= nil then player:setTrack("lantern_use") end
end

function key_down()
  if pull ~= nil then return end
  local gx, gy = player:positionGrid()
  local side = player:xIsFlipped() and -1 or 1
  pull = items:spawnGrid(PULL, gx - 0.5 + side, gy + 0.5, 0.1)
end

function key_up() drop() end

function active() return pull ~= nil end

function ammo_count() return -1 end

function icon_track() return "magnet" end

function unequip() drop() end

function climb() drop() end
