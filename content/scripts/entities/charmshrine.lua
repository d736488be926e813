-- A charm shrine: ok while standing at it opens the charm window.
local okAt = require("lib.okat")

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  okAt(function() ui:charms() end)
end
