-- The lantern's fire: it tells what it burns ("dmg-fire" with its box) as it lands, burns
-- for the length of its flames and goes out.

local left = 0
local told = false

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false})
  entity:setTrack("default")
  left = entity:trackTime("default")
end

function update(dt)
  if not told then
    told = true
    event:notify("dmg-fire", entity:getBoundingBox())
  end
  left = left - dt
  if left <= 0 then entity:remove() end
end
