-- The start room's shrine: the first ok at it gives the player another heart and a banner
-- that says so; it gives nothing after that, also in later visits.
local okAt = require("lib.okat")
local GIFT = "c01-shrine-hearts"

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  okAt(function()
    if profile:has(GIFT) then return end
    profile:set(GIFT, 1)
    profile:addHeart()
    ui:banner(i18n:t("c01.shrine.title"), i18n:t("c01.shrine.text"), "RESOURCES\\SPECIAL\\HUD_ICONS", "heart_0")
  end)
end
