-- Stands among 500 bots and says what a frame costs, as something to profile: rudar --drive crowd.lua [all]
-- With "all", every bot in view is shown with its plate, whatever the quality setting allows.

local Define = Host.BigWorld.GMEntityDefine
local driver = dofile((debug.getinfo(1, "S").source:gsub("^@(.-)crowd%.lua$", "%1driver.lua")))

local BOTS, FRAMES = 500, 600

driver.passStartUp()
driver.typeAccount("Ada")
driver.enterWorld()
if ... == "all" then
    local botType = driver.module("world.actor").BOT.entityType
    Define.SetEntityTypeVisibleNum(botType, BOTS)
    Define.SetEntityHUDTypeVisibleNum(botType, BOTS)
end
local actors = driver.module("world.actors")
driver.control("bots?count=" .. BOTS)
driver.waitFor("the bots", function() return actors.count == BOTS + 1 end)
driver.pause(15)

local start = os.clock()
driver.frames(FRAMES)
local milliseconds = (os.clock() - start) / FRAMES * 1000

local shown = 0
for _, actor in pairs(actors.byId) do shown = shown + (actor.entity:IsVisible() and 1 or 0) end
driver.say(("%d of %d characters shown: %.2f ms of processor time a frame"):format(shown, actors.count, milliseconds))
assert(#driver.errors == 0, driver.errors[1])
