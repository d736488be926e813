-- The town's healer: mends for free one point at a time, or mends and fortifies for gold.
-- Line 1 answers a player too poor, line 2 one with nothing to mend.
local figure = require("entities/figure")

local PRICE_PER_POINT = 5
local actors = {{name = "Healer", portrait = "RESOURCES\\PORTRAITS\\HEALER", color = {r = 0.6, g = 0.9, b = 1.0}}}
local lines = {{actor = "Healer", lines = {
  "Rest a moment. What ails you?",
  "Your purse is lighter than my craft.",
  "There is nothing left for me to mend.",
}}}

function main(args)
  figure.setup("Healer", function() ui:healer(PRICE_PER_POINT, actors, lines) end)
end
