-- The story shrine's book: ok at it tells the story. The story ends with the curtain
-- closed; the room opens it again once play goes on.
local okAt = require("lib.okat")
local TOLD = "shrine-story-told"

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  local reached = false
  okAt(function()
    profile:set(TOLD, 1)
    ui:cutscene()
  end, function()
    if not reached then log:trace("Story book: the player is at it") end
    reached = true
  end)
end
