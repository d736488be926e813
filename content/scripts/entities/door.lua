-- A doorway to another room: pressing up while standing in it leads through, to the door
-- of the other room. Level arguments: sourceId (this door), targetId (the door arrived
-- at) and destination (the level of that door).
local UP = 0x1

local own, target, destination
local touched, inside = false, false
-- Up held while arriving leads nowhere: it has to be pressed here.
local upBefore = true

function main(args)
  own, target, destination = args.sourceId, args.targetId, args.destination
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false})
end

function onPlayerCollision()
  if not touched and not inside then log:trace("Doorway " .. tostring(own) .. ": the player is in it") end
  touched = true
end

function update(dt)
  local up = controller:hasBit(UP)
  if touched and up and not upBefore and target ~= nil and destination ~= nil then
    event:raise("DoorPortalTransition",
      {sourceId = own, targetId = target, source = scene:levelFile(), destination = destination})
  end
  upBefore = up
  inside, touched = touched, false
end
