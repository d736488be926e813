-- The hazard grounds: whoever enters is given the items (the lantern burns the roots, the
-- wand's bolt shatters the ice, the magnet pulls the blocks), and a boss fight is on while
-- the player is in the room: the conduit orbs' meter "boss.conduit" stands where the minimap
-- was. The magnet drags an orb onto the spark coil between the orbs, where it bursts and
-- lowers the meter; when the last orb has burst the fight is over. The doorway back ends
-- the fight as the player goes through, which takes the meter away; a room built again
-- shows it full.

local started = false
-- The orbs still whole, by colour, as they report where they are.
local orbs = {}

function main(args)
  if profile:loaded() then
    for slot = 0, 4 do
      if not profile:secondaryUnlocked(slot) then profile:unlockSecondary(slot) end
    end
  end
  scene:onMessage("cond_orb_pos", function(data) orbs[data.color] = true end)
  scene:onMessage("cond_orb_dis", function(data)
    orbs[data.color] = nil
    if next(orbs) == nil then event:raise("EndBossFight") end
  end)
end

-- The fight starts when the room first runs, not while it is built: a game that begins in
-- this room builds it before anything listens for the fight. A room change already under
-- way (a warp that ended as the doorway's curtain opened) has taken the player elsewhere.
function update(dt)
  if started or player:currentLevelFile() ~= scene:levelFile() then return end
  started = true
  event:raise("StartBossFight")
  if not ui:hasBossMeter("boss.conduit") then ui:initBossMeter("boss.conduit", 100) end
end
