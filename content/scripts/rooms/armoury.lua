-- The armoury: whoever enters is given the shield and the five items. Which of them take
-- part in the equip cycle is chosen in the inventory.

function main(args)
  if not profile:loaded() then return end
  if not profile:specialUnlocked() then profile:unlockSpecial() end
  for slot = 0, 4 do
    if not profile:secondaryUnlocked(slot) then profile:unlockSecondary(slot) end
  end
end
