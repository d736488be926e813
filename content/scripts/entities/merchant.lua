-- The town's merchant: a heart container sold once, a refill for the healing bottles while
-- one is empty, and a relic nobody can afford; the bank beside the shop.
local figure = require("entities/figure")

local actors = {{name = "Merchant", portrait = "RESOURCES\\PORTRAITS\\MERCHANT", color = {r = 1.0, g = 0.85, b = 0.5}}}
local lines = {{actor = "Merchant", lines = {"Gold buys what words cannot."}}}

local function always(value) return function() return value end end

local goods = {
  {
    title = always("Heart container"),
    description = always("One more heart, for good."),
    price = always(250),
    sold_out = function() return profile:get("market-heart-sold") == true end,
    available = always(true),
    icon = always("heart"),
    icon_na = always("heart_na"),
    consume = function()
      profile:addHeart()
      profile:set("market-heart-sold", true)
    end,
  },
  {
    title = always("Bottle refill"),
    description = always("Fills every healing bottle."),
    price = always(40),
    available = function()
      return (profile:get("bottle-count-filled") or 0) < (profile:get("bottle-count-max") or 0)
    end,
    icon = always("bottle"),
    icon_na = always("bottle_na"),
    consume = function() player:fillBottles() end,
  },
  {
    title = always("Ancient relic"),
    description = always("Older than the spire."),
    price = always(99999),
    available = always(true),
    icon = always("relic"),
    icon_na = always("relic_na"),
    consume = function() end,
  },
}

function main(args)
  figure.setup("Merchant", function() ui:shop(actors, lines, goods) end)
end
