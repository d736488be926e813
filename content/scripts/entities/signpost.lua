-- A signpost by the path. While the player touches it, it says where the player is; ok
-- there opens it as a wooden sign. A message can give it other words, and it remarks on a
-- checkpoint lighting up.
local says = "The foot of the spire"
local touching, near = false, false

function main(args)
  if type(args.text) == "string" then says = args.text end
  -- It stands where the level put it, hinders nobody and stays in the frozen picture.
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  entity:onMessage("signpost-say", function(data)
    if data ~= nil and type(data.text) == "string" then says = data.text end
  end)
  entity:onMessage("CheckpointEnabled", function() says = "A checkpoint burns nearby" end)
  entity:onMessage("OnGuiOk", function()
    if near then ui:sign(says) end
  end)
end

function onPlayerCollision()
  touching = true
  player:notification(says)
end

-- Ok arrives between frames: it asks whether the player touched it in the last one.
function update(dt)
  near, touching = touching, false
end
