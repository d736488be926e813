-- A figure of the town that acts when the player presses ok beside it. It stands where
-- the level put it and hinders nobody. The player counts as beside it for a frame after
-- the last touch, so an ok that arrives with the next frame still finds it there.
local figure = {}

function figure.setup(name, act)
  local near = 0
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  entity:onMessage("OnGuiOk", function()
    if near > 0 then
      log:trace(name .. ": at your service")
      act()
    end
  end)
  function onPlayerCollision()
    if near == 0 then log:trace(name .. ": the player is beside it") end
    near = 2
  end
  function update(dt)
    if near > 0 then near = near - 1 end
  end
end

return figure
