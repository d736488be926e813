-- A brazier: every few seconds its fire flares and falls over its own box ("dmg-fire" with
-- the box), burning what stands in it. Given a reach, it flares only while the player stands
-- within that many columns of it, so what it burns burns where the player can watch.
-- Level arguments: every (seconds between flares, 3 by default), reach (columns, none by
-- default: it flares wherever the player is).

local every = 3
local reach = nil
local since = 0

function main(args)
  if type(args.every) == "number" and args.every > 0 then every = args.every end
  if type(args.reach) == "number" and args.reach >= 0 then reach = args.reach end
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false})
  entity:setTrack("default")
end

local function watched()
  if reach == nil then return true end
  local x = entity:positionGrid()
  local px = player:positionGrid()
  return math.abs(px - x) <= reach
end

function update(dt)
  if not watched() then return end
  since = since + dt
  if since >= every then
    since = since - every
    event:notify("dmg-fire", entity:getBoundingBox())
  end
end
