-- A brazier: every few seconds its fire flares and falls over its own box ("dmg-fire" with
-- the box), burning what stands in it.
-- Level argument: every (seconds between flares, 3 by default).

local every = 3
local since = 0

function main(args)
  if type(args.every) == "number" and args.every > 0 then every = args.every end
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false})
  entity:setTrack("default")
end

function update(dt)
  since = since + dt
  if since >= every then
    since = since - every
    event:notify("dmg-fire", entity:getBoundingBox())
  end
end
