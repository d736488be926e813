-- The traversal grounds: thunder rolls over the room, the directed platform track turns
-- round every few seconds, and the spike traps hanging over the pit strike when the player
-- comes near (the trigger zone before them sends "traps-near"): one "TrapTriggered" sets
-- them sinking, the next, as they reach the pit, stops them there. Only a room built
-- again hangs them up again.
local REVERSE_EVERY = 6.0
-- They sink 0.35 screen units a second, and the two rows down to the pit are 2/15 of a
-- screen unit each.
local DROP_TIME = 2 * (2 / 15) / 0.35
-- Frame times summed may fall a hair short of the drop time.
local SLACK = 0.001
local untilReverse = REVERSE_EVERY
-- "hanging", then "dropping" for dropTime seconds, then "down".
local traps = "hanging"
local near = false
local dropTime = 0

function main(args)
  effect:enable("Thunder")
  scene:onMessage("traps-near", function() near = true end)
end

function update(dt)
  untilReverse = untilReverse - dt
  if untilReverse <= 0 then
    untilReverse = untilReverse + REVERSE_EVERY
    event:raise("ToggleReversePlatform")
  end
  -- The frame they are set off in counts nothing: they first sink in the next.
  if traps == "hanging" and near then
    traps = "dropping"
    event:raise("TrapTriggered")
  elseif traps == "dropping" then
    dropTime = dropTime + dt
    if dropTime >= DROP_TIME - SLACK then
      traps = "down"
      event:raise("TrapTriggered")
    end
  end
end
