-- What the wand and the flintlock throw: it flies straight with the speed it was given,
-- carries the script type its picture names (13 the wand's bolt, 36 the flintlock's shot)
-- and is gone after a moment.

local LIFETIME = 0.7
local left = LIFETIME

function main(args)
  local kind = type(args.kind) == "number" and args.kind or 13
  local vx = type(args.vx) == "number" and args.vx or 0
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, type = kind})
  entity:flipX(vx < 0)
  entity:setVelocity(vx, 0)
end

function update(dt)
  left = left - dt
  if left <= 0 then entity:remove() end
end
