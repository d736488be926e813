-- The hazard grounds: whoever enters is given the items (the lantern burns the roots, the
-- wand's bolt shatters the ice, the magnet pulls the blocks), and a boss fight is on while
-- the player is in the room: the conduit orb's meter "boss.conduit" stands where the minimap
-- was, and the orb's burst lowers it. The doorway back ends the fight as the player goes
-- through, which takes the meter away; a room built again shows it full.

local started = false

function main(args)
  if profile:loaded() then
    for slot = 0, 4 do
      if not profile:secondaryUnlocked(slot) then profile:unlockSecondary(slot) end
    end
  end
end

-- The fight starts when the room first runs, not while it is built: a game that begins in
-- this room builds it before anything listens for the fight.
function update(dt)
  if started then return end
  started = true
  event:raise("StartBossFight")
  if not ui:hasBossMeter("boss.conduit") then ui:initBossMeter("boss.conduit", 100) end
end
