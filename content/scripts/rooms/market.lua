-- The market: a purse for a newcomer, once; the healer's mending; travel from the portal
-- stone, whose portals here and at the spire are awake.
local PURSE = 300
local HERE_ON_ARRIVAL = {x = -3, y = 0}

function main(args)
  if profile:get("market-purse") ~= true then
    profile:addGold(PURSE)
    profile:set("market-purse", true)
  end
  profile:unlockPortal("duskspire")
  profile:unlockPortal("Zuzavuva Zevaz")

  scene:onMessage("hm-heal-player", function(data)
    player:heal(data.points)
    if data.boost then player:healTemp(player:stats().maxHealth) end
  end)
  scene:onMessage("portal-travel", function(data)
    local x, y = -0.5, 0.5
    if data.level == scene:levelFile() then x, y = HERE_ON_ARRIVAL.x, HERE_ON_ARRIVAL.y end
    scene:load(data.level, x, y)
  end)
end
