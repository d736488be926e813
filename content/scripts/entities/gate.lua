-- A gate between two rooms: ok beside it goes to the level of its arguments, the player
-- standing at grid (x, y) there.
local figure = require("entities/figure")

function main(args)
  local level, x, y = args.level, args.x or 0, args.y or 0
  figure.setup("Gate to " .. tostring(level), function()
    if type(level) == "string" then scene:load(level, x, y) end
  end)
end
