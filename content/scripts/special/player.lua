-- The player's movement: a small state machine over the poses of the armour sheets,
-- driven by the keys the player holds. Strikes set the sword's stance; block, secondary,
-- prev and next go to the equip cycle. Ladders announce themselves with the message
-- "ladder" while the player touches them; up or down held inside one climbs it. The
-- compass's warp ends in "warp-checkpoint", on which the player is taken to its checkpoint.

local UP, DOWN, LEFT, RIGHT, JUMP = 0x1, 0x2, 0x4, 0x8, 0x10
local BLOCK, FIGHT, SECONDARY, PREV, NEXT = 0x20, 0x80, 0x100, 0x8000, 0x10000
-- The sword's stances: none, forward, downward.
local NO_STRIKE, FORWARD, DOWNWARD = 0, 1, 2
local EQUIPMENT_KEYS = {BLOCK, SECONDARY, PREV, NEXT}

local RUN_SPEED = 0.7
local JUMP_SPEED = 2.6
local FREE_SPEED = 1.2
local HURT_TIME = 0.35
local LAND_TIME = 0.1
local INVINCIBLE_TIME = 1.0
local KNOCKBACK_X, KNOCKBACK_Y = 0.8, 1.2
local STRIKE_TIME = 0.25
local CLIMB_SPEED = 0.6
local CLIMB_SIDE_SPEED = 0.35
-- The save's number of deaths, which the end credits show.
local DEATHS = "4c4477d8-1598-4994-81cd-911202aa7bfd"

local state = "idle"
local jumpHeld = false
local hurtLeft = 0
local landLeft = 0
local invincibleLeft = 0
local freeMode = false
local dead = false
local strikeLeft = 0
local strikeDown = false
local fightHeld = false
-- Keys held in the last update, to pass on presses and releases once.
local wasHeld = {}
-- The box of the ladder touched since the last update, and whether the player climbs.
local ladder = nil
local climbing = false

-- The charms of each kind (combat, magic, movement), as the charm screens show them.
local charms = {
  {
    {title = "Whetstone", description = "A worn grey stone. Blades struck after holding it bite a little deeper."},
    {title = "Iron knot", description = "Three rings forged into one. Blows land heavier."},
    {title = "Red thread", description = "A thread from a banner. Striking twice in a row feels easier."},
    {title = "Wolf tooth", description = "Long and yellowed. Foes close by seem slower."},
    {title = "Old buckle", description = "From a fallen guard's belt. Hits knock you back less."},
  },
  {
    {title = "Ember bead", description = "Warm to the touch even in the snow. Shots burn a little longer."},
    {title = "Moon shard", description = "Pale glass that glows at night. Ammunition comes back sooner."},
    {title = "Ash ring", description = "A ring of grey wood. Spells cost less of your strength."},
    {title = "Storm pearl", description = "It hums in the rain. Shots fly further."},
    {title = "Lamp wick", description = "Never burns down. The dark is a little less dark."},
  },
  {
    {title = "Feather", description = "From a bird nobody has named. Jumps carry you a little higher."},
    {title = "Swift knot", description = "A cord tied so it never slips. You run a little faster."},
    {title = "Cat bone", description = "Small and smooth. Falls hurt less."},
    {title = "Cloud glass", description = "A bead of frozen mist. You hang in the air a moment longer."},
    {title = "Goat bell", description = "Rings without a clapper. Climbing is quicker."},
  },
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

-- Block, secondary, prev and next reach the equip cycle as they go down and up.
local function routeEquipment()
  for _, bit in ipairs(EQUIPMENT_KEYS) do
    local now = held(bit)
    if now and not wasHeld[bit] then equipped:keyDown(bit) end
    if not now and wasHeld[bit] then equipped:keyUp(bit) end
    wasHeld[bit] = now
  end
end

local function endStrike()
  strikeLeft = 0
  weapon:setState(NO_STRIKE)
end

-- A fight press strikes forward, or downward in the air with down held.
local function strike(dt)
  local fighting = held(FIGHT)
  if fighting and not fightHeld and strikeLeft <= 0 then
    strikeLeft = STRIKE_TIME
    strikeDown = player:inAir() and held(DOWN)
    weapon:setState(strikeDown and DOWNWARD or FORWARD)
  elseif strikeLeft > 0 then
    strikeLeft = strikeLeft - dt
    if strikeLeft <= 0 then endStrike() end
  end
  fightHeld = fighting
end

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

  -- An item in use (a raised shield, a shot) sets its own pose on the player.
  if equipped:active() then
    state = "item"
    return
  end
  if strikeLeft > 0 then
    enter(strikeDown and "attack_down" or "attack")
    return
  end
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

local function insideLadder()
  if ladder == nil then return false end
  local x, y = player:position()
  return x > ladder.x and x < ladder.x + ladder.width and y < ladder.y and y > ladder.y - ladder.height
end

local function stopClimbing()
  if not climbing then return end
  climbing = false
  player:configure({gravity = true})
  equipped:normal()
end

-- Up or down held inside a ladder moves the player along it without gravity; letting go,
-- jumping or leaving its box gives the player back to gravity. True while climbing.
local function climb()
  local vertical = (held(UP) and 1 or 0) - (held(DOWN) and 1 or 0)
  if vertical == 0 or held(JUMP) or not insideLadder() then
    stopClimbing()
    return false
  end
  if not climbing then
    climbing = true
    player:configure({gravity = false})
    equipped:climb()
    enter("climb")
  end
  local sideways = (held(RIGHT) and 1 or 0) - (held(LEFT) and 1 or 0)
  player:setVelocity(sideways * CLIMB_SIDE_SPEED, vertical * CLIMB_SPEED)
  face(sideways)
  return true
end

-- Written at once: the game goes on from the saved file after the death screen.
local function countDeath()
  if not profile:loaded() then return end
  local deaths = profile:get(DEATHS)
  if type(deaths) ~= "number" then deaths = 0 end
  profile:set(DEATHS, deaths + 1)
end

function main(args)
  -- Script type 2 collects the room's gems and stops magnet blocks.
  player:configure({type = 2})
  player:setTrack("idle")
  scene:onMessage("ladder", function(data)
    if data ~= nil and type(data.bb) == "table" then ladder = data.bb end
  end)
  -- The compass's countdown is over: to the checkpoint, where Continue would start.
  scene:onMessage("warp-checkpoint", function()
    if not profile:loaded() then return end
    local gx, gy, level = profile:getCheckpoint()
    scene:load(level, gx, gy)
  end)
end

function update(dt)
  if invincibleLeft > 0 then
    invincibleLeft = invincibleLeft - dt
    if invincibleLeft <= 0 then player:configure({invincible = false}) end
  end
  if dead then return end
  routeEquipment()
  strike(dt)
  if hurtLeft > 0 then
    hurtLeft = hurtLeft - dt
    return
  end
  if freeMode then
    freeMove()
  elseif not climb() then
    move(dt)
  end
  -- A ladder counts until the next update; touching it again renews it.
  ladder = nil
end

function fsmInput(name, args)
  if name == "dbg_free_mode" then
    freeMode = not freeMode
    player:configure({gravity = not freeMode, resolveStatic = not freeMode})
    if not freeMode then player:setVelocity(0, 0) end
  elseif name == "cancel" then
    endStrike()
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
  stopClimbing()
  enter("hurt")
  endStrike()
  if hitPoints <= 0 then
    player:setVelocity(0, 0)
    -- A blow that lands on the fallen player is no second death.
    if not dead then
      dead = true
      countDeath()
      event:raise("PlayerDied")
    end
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
  ladder = nil
  stopClimbing()
  jumpHeld = false
  fightHeld = false
  hurtLeft = 0
  enter("idle")
end

function get_charm_meta()
  return charms
end
