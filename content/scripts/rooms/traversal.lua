-- The traversal grounds: thunder rolls over the room, the directed platform track turns
-- round every few seconds and the spike traps sink and stop in turn.
local REVERSE_EVERY = 6.0
local TRAPS_EVERY = 4.0
local untilReverse = REVERSE_EVERY
local untilTraps = TRAPS_EVERY

function main(args)
  effect:enable("Thunder")
end

function update(dt)
  untilReverse = untilReverse - dt
  if untilReverse <= 0 then
    untilReverse = untilReverse + REVERSE_EVERY
    event:raise("ToggleReversePlatform")
  end
  untilTraps = untilTraps - dt
  if untilTraps <= 0 then
    untilTraps = untilTraps + TRAPS_EVERY
    event:raise("TrapTriggered")
  end
end
