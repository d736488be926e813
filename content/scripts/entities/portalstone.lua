-- The portal stone: travel to the portals the player has woken. The market's room script
-- wakes the spire's and the town's; the Shade's sleeps.
local figure = require("entities/figure")

local destinations = {
  {name = "duskspire", level = "duskspire/c01.level"},
  {name = "Zuzavuva Zevaz", level = "town-1/market.level"},
  {name = "Shade Forest", level = "shade/s01.level"},
}

function main(args)
  figure.setup("Portal stone", function() ui:portals(destinations) end)
end
