-- Something to read, opened with ok while the player stands at it. Level arguments: kind
-- ("letter" opens a letter of header, body and footer; "note" a small note of body) and
-- the language keys of its texts.
local okAt = require("lib.okat")

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  okAt(function()
    if args.kind == "letter" then
      ui:letter(i18n:t(args.header), i18n:t(args.body), i18n:t(args.footer))
    elseif args.kind == "note" then
      ui:smallLetter(i18n:t(args.body))
    end
  end)
end
