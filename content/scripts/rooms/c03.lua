-- The vault: a save from before the healing bottle had its numbers gets them here.
local BOTTLE = {["bottle-level"] = 1, ["bottle-count-filled"] = 2, ["bottle-count-max"] = 2, ["hc_max"] = 5}

function main(args)
  for key, value in pairs(BOTTLE) do
    if not profile:has(key) then profile:set(key, value) end
  end
end

function update(dt) end
