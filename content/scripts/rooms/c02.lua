-- The cavern east of the start room: from it the player sees the graveyard below on the map;
-- the first time the player walks past its middle, the ground rumbles. Entering it starts
-- the lantern quest and the wayfarer's note; walking through it ticks the quest's first step.
-- Its charm shrine finds a charm of each kind and a second magic one, and the cavern's air
-- lends an extra heart and draws loot to the player.
local MIDDLE = 1.0
local rumbled = false
local COMBAT, MAGIC, MOVEMENT = 0, 1, 2

function main(args)
  profile:showMap("graveyard")
  for _, kind in ipairs({COMBAT, MAGIC, MOVEMENT}) do profile:unlockCharm(kind, 0) end
  profile:unlockCharm(MAGIC, 1)
  if not profile:has("heart_extra") then profile:set("heart_extra", 1) end
  profile:set("loot_magnet", true)
  quest:unlock("SIDE_QUEST_LANTERNS")
  quest:unlock("SIDE_QUEST_WAYFARER")
end

function update(dt)
  if rumbled then return end
  local x = player:position()
  if x > MIDDLE then
    rumbled = true
    effect:screenShake(0.6, false)
    player:notification(i18n:t("room.c02.rumble"))
    quest:completeObjective("SIDE_QUEST_LANTERNS", 0)
  end
end
