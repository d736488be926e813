-- For objects the player uses with ok while standing at them. Ok arrives between frames,
-- so the object asks whether the player touched it in the last frame. okAt(action, onTouch)
-- listens for ok and defines the script's onPlayerCollision (which also calls onTouch, if
-- given) and update; call it from main.
return function(action, onTouch)
  local touching, near = false, false
  entity:onMessage("OnGuiOk", function()
    if near then action() end
  end)
  function onPlayerCollision()
    touching = true
    if onTouch ~= nil then onTouch() end
  end
  function update(dt)
    near, touching = touching, false
  end
end
