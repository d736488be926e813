-- A doorway to another room: pressing up while standing in it leads through, to the door
-- of the other room. Level arguments: sourceId (this door), targetId (the door arrived
-- at) and destination (the level of that door); optionally leaving, the name of an event
-- raised as the player goes through (a room's boss fight ends there, for one).
local UP = 0x1

local own, target, destination, leaving
local touched, inside = false, false
-- Up held while arriving leads nowhere: it has to be pressed here.
local upBefore = true

function main(args)
  own, target, destination, leaving = args.sourceId, args.targetId, args.destination, args.leaving
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false})
end

function onPlayerCollision()
  if not touched and not inside then log:trace("Doorway " .. tostring(own) .. ": the player is in it") end
  touched = true
end

function update(dt)
  local up = controller:hasBit(UP)
  if touched and up and not upBefore and target ~= nil and destination ~= nil then
    if leaving ~= nil then
      local raised, problem = pcall(event.raise, event, leaving)
      if not raised then
        log:error("The doorway " .. tostring(own) .. " of " .. scene:levelFile() .. " raises nothing on leaving: "
          .. tostring(problem))
      end
    end
    event:raise("DoorPortalTransition",
      {sourceId = own, targetId = target, source = scene:levelFile(), destination = destination})
  end
  upBefore = up
  inside, touched = touched, false
end
