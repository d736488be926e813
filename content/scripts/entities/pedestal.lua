-- The vault's pedestal: the first time the player touches it, it hands over what it keeps
-- (the compass, the ouroboros, the eye of truth and two keys), each with a banner.
local ICONS = "RESOURCES\\SPECIAL\\HUD_ICONS"
local TAKEN = "vault-pedestal-taken"
local COMPASS = "e982c10d-745c-40f6-8941-03dad6afc009"

local GIFTS = {
  {text = "inventory.pedestal.compass", track = "compass", give = function() profile:set(COMPASS, true) end},
  {text = "inventory.pedestal.ouroboros", track = "ouroboros", give = function() profile:set("ouro_level", 3) end},
  {text = "inventory.pedestal.eye", track = "eye",
   give = function() profile:set("eye-of-truth-acquired", true) end},
  {text = "inventory.pedestal.graveyard", track = "key",
   give = function() profile:set("has_graveyard_key", true) end},
  {text = "inventory.pedestal.bone", track = "key", give = function() profile:set("has_bone_church_key", true) end},
}

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false})
end

function onPlayerCollision()
  if profile:has(TAKEN) then return end
  profile:set(TAKEN, true)
  local title = i18n:t("inventory.pedestal.title")
  for _, gift in ipairs(GIFTS) do
    gift.give()
    ui:banner(title, i18n:t(gift.text), ICONS, gift.track)
  end
end

function update(dt) end
