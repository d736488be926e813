-- The second bestiary room: conduit bullets cross the upper room, bubbles drift in from the
-- left and burst into notes that graze, spews rise from the right and small eyes phase in
-- high on the right, too far to reach the gallery before they fade. The brazier burns the
-- gear walker by itself.

local BULLET_EVERY = 2
local BUBBLE_EVERY = 5
local SPEW_EVERY = 3
local EYE_EVERY = 7

local BULLET = "RESOURCES\\ENEMIES\\CONDUIT\\BULLET-32X32"
local BUBBLE = "RESOURCES\\ENEMIES\\NOTE-BUBBLE"
local SPEW = "RESOURCES\\ENEMIES\\BUBBLE-SPEW"
local EYE = "RESOURCES\\ENEMIES\\SMALL-EYE"

local bulletTime = 0
local bubbleTime = 0
local spewTime = 0
local eyeTime = 0
local bulletRow = 0

function main(args)
end

function update(dt)
  bulletTime = bulletTime + dt
  if bulletTime >= BULLET_EVERY then
    bulletTime = 0
    bulletRow = (bulletRow + 1) % 3
    items:spawnGrid(BULLET, 20, 1 + bulletRow * 2, 0.2, {vx = -0.5, vy = 0})
  end

  bubbleTime = bubbleTime + dt
  if bubbleTime >= BUBBLE_EVERY then
    bubbleTime = 0
    items:spawnGrid(BUBBLE, -22, 1, 0.2, {offset = 0.1, v_scale = 0.4, note_damage = 1})
  end

  spewTime = spewTime + dt
  if spewTime >= SPEW_EVERY then
    spewTime = 0
    items:spawnGrid(SPEW, 20, -4, 0.2, {vx = -0.3, trajectory = 0.1})
  end

  eyeTime = eyeTime + dt
  if eyeTime >= EYE_EVERY then
    eyeTime = 0
    items:spawnGrid(EYE, 14, 5, 0.2, {lifetime = 4})
  end
end
