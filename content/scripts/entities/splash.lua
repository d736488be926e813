-- A splash thrown up where a body crosses the water line: it plays once through where it
-- was thrown and goes. Its thrower's arguments shrink its body to nothing, so it touches
-- nothing. Spawned objects get no init: everything starts in main.
local left = 0

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false})
  entity:configure(args)
  entity:setTrack("default")
  left = entity:trackTime("default")
end

function update(dt)
  left = left - dt
  if left <= 0 then entity:remove() end
end
