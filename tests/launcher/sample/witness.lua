-- The second of two clients: stands at the spawn and watches the performer.

local driver = dofile(...)
local Engine = Host.Engine

driver.passStartUp()
driver.typeAccount("Bob")
driver.enterWorld()

local ada = driver.waitFor("the performer", function()
    for _, actor in pairs(driver.module("world.actors").byId) do
        if actor.name == "Ada" then return actor end
    end
end)
local jumpsBegun = 0
Host.BigWorld.GMEntity.onJumpEvent:Add(function(entityId, kind)
    if entityId == ada.entityId and kind == 1 then jumpsBegun = jumpsBegun + 1 end
end)

local function see(what, isSeen)
    driver.waitFor(what, isSeen)
    driver.press(Engine.KeyCode.Q)
end

local function isAt(x, y, z) return Engine.Vector3.Distance(ada:position(), Engine.Vector3(x, y, z)) < 2.5 end

see("her body and plate", function() return ada.entity:Anim_GetAnimator(0) and ada.plate.viewTransform end)
see("her outfit and her skill's damage", function()
    return ada.entity:Utility_GetPartByType(0).bodyAssetName == "body_knight.prefab" and driver.hero().health < 1
end)
see("her jump", function() return jumpsBegun == 1 and not ada.entity.jumping end)
-- A mirror that is within a unit of where she stopped ends its move where it stands, so her height may be off the
-- surface by that much; the lake's floor is three units further down.
see("her swim", function()
    return ada.isSwimming and not ada.entity.moveing and isAt(58, 9, 78) and math.abs(ada:position().y - 9) < 1
end)
driver.waitFor("her flight", function() return jumpsBegun == 2 and not ada.entity.jumping and isAt(72, 14, 90) end)
assert(#driver.errors == 0, driver.errors[1])
