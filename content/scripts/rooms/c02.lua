-- The cavern east of the start room: the first time the player walks past its middle, the
-- ground rumbles.
local MIDDLE = 1.0
local rumbled = false

function main(args) end

function update(dt)
  if rumbled then return end
  local x = player:position()
  if x > MIDDLE then
    rumbled = true
    effect:screenShake(0.6, false)
    player:notification(i18n:t("room.c02.rumble"))
  end
end
