-- The player's movement: a small state machine over the poses of the armour sheets,
-- driven by the keys the player holds.

local UP, DOWN, LEFT, RIGHT, JUMP = 0x1, 0x2, 0x4, 0x8, 0x10

local RUN_SPEED = 0.7
local JUMP_SPEED = 2.6
local FREE_SPEED = 1.2
local HURT_TIME = 0.35
local LAND_TIME = 0.1
local INVINCIBLE_TIME = 1.0
local KNOCKBACK_X, KNOCKBACK_Y = 0.8, 1.2

local state = "idle"
local jumpHeld = false
local hurtLeft = 0
local landLeft = 0
local invincibleLeft = 0
local freeMode = false
local dead = false

-- Per charm kind (combat, magic, movement): the texts of each charm, as translation keys.
local charms = {
  {{title = "charm.combat.edge.title", description = "charm.combat.edge.desc"}},
  {{title = "charm.magic.spark.title", description = "charm.magic.spark.desc"}},
  {{title = "charm.movement.feather.title", description = "charm.movement.feather.desc"}},
}

local function enter(next)
  if state ~= next then
    state = next
    player:setTrack(next)
  end
end

local function face(vx)
  if vx > 0 then player:flipX(false) elseif vx < 0 then player:flipX(true) end
end

local function held(bit) return controller:hasBit(bit) end

local function freeMove()
  local vx, vy = 0, 0
  if held(RIGHT) then vx = vx + FREE_SPEED end
  if held(LEFT) then vx = vx - FREE_SPEED end
  if held(UP) then vy = vy + FREE_SPEED end
  if held(DOWN) then vy = vy - FREE_SPEED end
  player:setVelocity(vx, vy)
  face(vx)
end

local function move(dt)
  local vx = 0
  if held(RIGHT) then vx = vx + RUN_SPEED end
  if held(LEFT) then vx = vx - RUN_SPEED end
  player:setVelocityX(vx)
  face(vx)

  -- A jump starts on the press, from the ground or just after walking off an edge.
  local jumping = held(JUMP)
  local grounded = not player:inAir()
  if jumping and not jumpHeld and (grounded or player:isGraced()) then
    player:setVelocityY(JUMP_SPEED)
    player:cancelGrace()
    grounded = false
  elseif not jumping and not grounded then
    -- Letting go early makes a short hop.
    local _, vy = player:velocity()
    if vy > JUMP_SPEED / 3 then player:setVelocityY(JUMP_SPEED / 3) end
  end
  jumpHeld = jumping

  if grounded then
    if state == "fall" then
      landLeft = LAND_TIME
      enter("land")
    elseif landLeft > 0 and vx == 0 then
      landLeft = landLeft - dt
    else
      enter(vx ~= 0 and "walk" or "idle")
    end
  else
    local _, vy = player:velocity()
    if vy > 0 then enter("jump") else enter("fall") end
  end
end

function main(args)
  -- Script type 2 collects the room's gems and stops magnet blocks.
  player:configure({type = 2})
  player:setTrack("idle")
end

function update(dt)
  if invincibleLeft > 0 then
    invincibleLeft = invincibleLeft - dt
    if invincibleLeft <= 0 then player:configure({invincible = false}) end
  end
  if dead then return end
  if hurtLeft > 0 then
    hurtLeft = hurtLeft - dt
    return
  end
  if freeMode then freeMove() else move(dt) end
end

function fsmInput(name, args)
  if name == "dbg_free_mode" then
    freeMode = not freeMode
    player:configure({gravity = not freeMode, resolveStatic = not freeMode})
    if not freeMode then player:setVelocity(0, 0) end
  elseif name == "cancel" then
    enter("idle")
  end
end

function fsmState()
  return state
end

function onHealthBottle()
  player:notification("+")
end

function playerHurt(hitPoints)
  -- Creatures nearby react to the player's hurt.
  event:notify("_player_hurt", {hp = hitPoints})
  player:configure({invincible = true})
  invincibleLeft = INVINCIBLE_TIME
  enter("hurt")
  if hitPoints <= 0 then
    dead = true
    player:setVelocity(0, 0)
    event:raise("PlayerDied")
  else
    hurtLeft = HURT_TIME
  end
end

function recoil(x, y, width, height, triggersRecoil)
  if not triggersRecoil then return end
  local px = player:position()
  local away = (px < x + width / 2) and -1 or 1
  player:setVelocity(away * KNOCKBACK_X, KNOCKBACK_Y)
end

function onAreaChanged(level)
  jumpHeld = false
  hurtLeft = 0
  enter("idle")
end

function get_charm_meta()
  return charms
end
