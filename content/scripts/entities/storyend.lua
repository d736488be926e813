-- The end of the story: ok while standing at it rolls the end credits.
local okAt = require("lib.okat")

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  okAt(function() ui:endCredits() end)
end
