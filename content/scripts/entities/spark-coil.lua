-- A spark coil in the floor: its body (script type 32) electrifies a conduit orb that
-- touches it, which then bursts. It holds nothing up and hurts no one.

function main(args)
  entity:configure({gravity = false, resolveStatic = false, resolveDynamic = false, type = 32})
  entity:setTrack("default")
end
