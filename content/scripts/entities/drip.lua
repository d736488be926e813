-- A stalactite that drips poison: every few seconds a drop falls from its tip. The drop is
-- made here, in the object's update, so the room's next physics step has it falling before
-- its own first update; one made by the room script would be updated still at rest, and a
-- drop at rest bursts.
-- Level arguments: every (seconds between drops, 3 by default), first (seconds to the first
-- drop, every by default).

local POISON_DROP = "RESOURCES\\ENEMIES\\POISON-DROP"

local every = 3
local left = every

function main(args)
  if type(args.every) == "number" and args.every > 0 then every = args.every end
  left = every
  if type(args.first) == "number" and args.first >= 0 then left = args.first end
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false})
  entity:setTrack("default")
end

function update(dt)
  left = left - dt
  if left > 0 then return end
  left = left + every
  -- From the tip: the drop's cell begins half way down the stalactite's.
  local x, y = entity:positionGrid()
  items:spawnGrid(POISON_DROP, x - 0.5, y, 0.2)
end
