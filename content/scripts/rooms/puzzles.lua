-- The puzzle room: the time-block switches' announcements go out over their areas, puzzle
-- torches are lit one by one and go out again (the hue blocks count them), and the poison
-- lock opens and closes.
local timeblocks = require("lib.timeblocks")

-- Areas in grid cells: the top-left cell and the size.
local AREAS = {
  bridge = {x = -20, y = -3, width = 4, height = 1},
  pillar = {x = -14, y = -3, width = 1, height = 3},
}
-- The poison lock's column.
local LOCK = timeblocks.box({x = 22, y = -3, width = 1, height = 3})

local TORCH_EVERY = 1.5
local POISON_EVERY = 3.0
local MAX_TORCHES = 3

local torchTime = 0
local poisonTime = 0
local torches = 0
local lighting = true

function main(args)
  timeblocks.relay(AREAS)
end

function update(dt)
  torchTime = torchTime + dt
  if torchTime >= TORCH_EVERY then
    torchTime = 0
    if lighting then
      torches = torches + 1
      event:notify("pt-lit", {})
    else
      torches = torches - 1
      event:notify("pt-died", {})
    end
    if torches >= MAX_TORCHES then lighting = false elseif torches <= 0 then lighting = true end
  end

  poisonTime = poisonTime + dt
  if poisonTime >= POISON_EVERY then
    poisonTime = 0
    event:notify("__trigger-poison", {box = LOCK})
  end
end
