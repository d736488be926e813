-- Relays the announcements of time-block switches ("__trigger" with subEvent "time-block")
-- as time-block triggers over the area the switch's "id" names, with the same "input", so
-- that the blocks and switches in that area toggle. Areas are given in grid cells: the
-- top-left cell (x, y), y growing upwards, and the size in cells.
local timeblocks = {}

-- One cell in screen units, and where cell (0, 0) has its top-left corner.
local CELL_WIDTH = 0.08
local CELL_HEIGHT = 0.13333334
local ORIGIN_X = 0.04
local ORIGIN_Y = -0.06666667

-- The screen box of an area of cells.
function timeblocks.box(cells)
  return {
    x = ORIGIN_X + cells.x * CELL_WIDTH,
    y = ORIGIN_Y + cells.y * CELL_HEIGHT,
    width = cells.width * CELL_WIDTH,
    height = cells.height * CELL_HEIGHT,
  }
end

function timeblocks.relay(areas)
  scene:onMessage("__trigger", function(data)
    if data == nil or data.subEvent ~= "time-block" then return end
    local area = areas[data.id]
    if area == nil then
      log:warn("No time-block area is named '" .. tostring(data.id) .. "' in " .. scene:levelFile())
      return
    end
    event:notify("__trigger-time-block", {box = timeblocks.box(area), input = data.input})
  end)
end

return timeblocks
