-- The start room: the area's name shows as the player arrives. Raised on the first
-- update, once the room stands, rather than while it is being built.
local named = false

function main(args) end

function update(dt)
  if not named then
    named = true
    scene:showNameBanner()
  end
end
