-- The hazard grounds: whoever enters is given the items (the lantern burns the roots, the
-- wand's bolt shatters the ice, the magnet pulls the blocks), and the conduit orb's meter
-- "boss.conduit" is shown, which the orb's burst lowers.

function main(args)
  if profile:loaded() then
    for slot = 0, 4 do
      if not profile:secondaryUnlocked(slot) then profile:unlockSecondary(slot) end
    end
  end
  if not ui:hasBossMeter("boss.conduit") then ui:initBossMeter("boss.conduit", 100) end
end
