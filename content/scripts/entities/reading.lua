-- Something to read, opened with ok while the player stands at it. Level arguments: kind
-- ("letter" opens a letter of header, body and footer; "note" a small note of body) and
-- the language keys of its texts.
local kind, header, body, footer
local touching, near = false, false

function main(args)
  kind, header, body, footer = args.kind, args.header, args.body, args.footer
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, updateStatic = true})
  entity:onMessage("OnGuiOk", function()
    if not near then return end
    if kind == "letter" then
      ui:letter(i18n:t(header), i18n:t(body), i18n:t(footer))
    elseif kind == "note" then
      ui:smallLetter(i18n:t(body))
    end
  end)
end

function onPlayerCollision()
  touching = true
end

-- Ok arrives between frames: it asks whether the player touched it in the last one.
function update(dt)
  near, touching = touching, false
end
