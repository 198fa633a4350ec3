-- The first of two clients: does one of everything once the witness is there, and stays until that has left.

local driver = dofile(...)
local Key = Host.Engine.KeyCode

driver.passStartUp()
driver.typeAccount("Ada")
driver.enterWorld()
driver.say("Ada is in the world")

local actors = driver.module("world.actors")
local function witness()
    for _, actor in pairs(actors.byId) do
        if actor.name == "Bob" then return actor end
    end
end

-- The witness changes its weapon to say that it has seen what it was waiting for.
local weapon = "sword"
local function waitForWitness(what)
    weapon = weapon == "sword" and "staff" or "sword"
    driver.waitFor("the witness to see " .. what, function() return witness() and witness().look.weapon == weapon end)
end

waitForWitness("the player")
driver.press(Key.E)
driver.press(Key.F)
waitForWitness("the outfit and the skill")
driver.press(Key.Space)
waitForWitness("the jump")
driver.steerTo(60, 65)
driver.steerTo(58, 78)
waitForWitness("the swim")
driver.steerTo(60, 65)
driver.steerTo(68, 66, function() return driver.hero().isInGate end)
driver.waitFor("the witness to leave", function() return not witness() end)
assert(#driver.errors == 0, driver.errors[1])
