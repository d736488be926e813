-- The keeper of the start room: ok while the player stands by it starts their talk.
local okAt = require("lib.okat")

local PLAYER = {name = "PLAYER", portrait = {"RESOURCES\\PORTRAITS\\PORTRAIT-PTAIL-0",
                                             "RESOURCES\\PORTRAITS\\PORTRAIT-PLAYER-0"}}
local KEEPER = {name = "KEEPER", portrait = {"RESOURCES\\PORTRAITS\\KEEPER-FIGURE",
                                             "RESOURCES\\PORTRAITS\\KEEPER-LANTERN"},
                color = {r = 1.0, g = 0.85, b = 0.6}}

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  okAt(function()
    ui:dialog({PLAYER, KEEPER}, {
      {actor = "KEEPER", lines = {i18n:t("c01.keeper.greeting")}},
      {actor = "KEEPER", stagger = 0.1, lines = {i18n:t("c01.keeper.warning")}},
      {actor = "PLAYER", lines = {i18n:t("c01.keeper.reply")}},
    })
  end)
end
