-- A signpost by the path. While the player touches it, it says where the player is; a
-- message can give it other words, and it remarks on a checkpoint lighting up.
local says = "The foot of the spire"

function main(args)
  if type(args.text) == "string" then says = args.text end
  -- It stands where the level put it, hinders nobody and stays in the frozen picture.
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  entity:onMessage("signpost-say", function(data)
    if data ~= nil and type(data.text) == "string" then says = data.text end
  end)
  entity:onMessage("CheckpointEnabled", function() says = "A checkpoint burns nearby" end)
end

function onPlayerCollision()
  player:notification(says)
end
