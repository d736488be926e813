-- The sentry of the training grounds: paces to and fro around where it was placed,
-- and answers "sentry-ping" with "sentry-pong" {hp, id}.
-- Level arguments: speed (screen units per second), range (how far it walks each way).

local speed = 0.3
local range = 0.4
local home = nil
local heading = 1

function main(args)
  speed = args.speed or speed
  range = args.range or range
  entity:configure({
    maxHitPoints = 4,
    knockbackX = 0.6,
    knockbackY = 0.3,
    bbScaleX = 0.75,
    hidePause = false,
  })
  entity:onMessage("sentry-ping", function(data)
    event:notify("sentry-pong", {hp = entity:hpLeft(), id = data and data.id or 0})
  end)
end

function init()
  home = entity:position()
  entity:setTrack("default")
end

function update(dt)
  if not entity:controllable() then return end
  local x = entity:position()
  if x > home + range then
    heading = -1
  elseif x < home - range then
    heading = 1
  end
  entity:setVelocityX(heading * speed)
end

function onDeath()
  entity:setVelocityX(0)
end
