-- A trigger zone: an invisible box that, the first time the player touches it, sends the
-- message named by its level argument "event", with its other level arguments and its own
-- box ("box") as the message's data. Rooms use it to start wind, to solve puzzles and to
-- move the story on.
local message = nil
local data = {}
local sent = false

function main(args)
  for key, value in pairs(args) do
    if key == "event" then message = value else data[key] = value end
  end
  if type(message) ~= "string" then
    log:error("A trigger zone of " .. scene:levelFile() .. " names no message to send (argument 'event')")
    message = nil
  end
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, visible = false})
end

function onPlayerCollision()
  if sent or message == nil then return end
  sent = true
  data.box = entity:getBoundingBox()
  event:notify(message, data)
end
