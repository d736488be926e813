-- The story shrine: the first update after the story reopens the curtain it left closed.
local TOLD = "shrine-story-told"

function main(args) end

function update(dt)
  if profile:get(TOLD) == 1 then
    profile:set(TOLD, 0)
    transition:setSquareCurtain(0)
  end
end
