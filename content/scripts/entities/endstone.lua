-- The end stone: ok beside it ends the game and shows the end credits with the save's
-- statistics.
local figure = require("entities/figure")

function main(args)
  figure.setup("End stone", function()
    ui:endCredits()
  end)
end
