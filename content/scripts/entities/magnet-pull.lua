-- The magnet's pull: a body of script type 28 that hangs one cell ahead of the player for
-- as long as the magnet holds it.

local AHEAD = 0.12

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, type = 28})
end

function update(dt)
  local x, y = player:position()
  local side = player:xIsFlipped() and -1 or 1
  entity:flipX(side < 0)
  entity:translate(x + side * AHEAD, y)
end
