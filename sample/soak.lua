-- Plays the same round again and again among bots that come and go, and fails on an error in the log or on memory that
-- keeps growing. soak.sh runs it: rudar --drive soak.lua MINUTES_OF_GAME_TIME

local Engine = Host.Engine
local driver = dofile((debug.getinfo(1, "S").source:gsub("^@(.-)soak%.lua$", "%1driver.lua")))
local tap, hud = driver.tap, driver.view

local minutes = assert(tonumber((...)), "soak.lua needs a number of minutes")
local WARM_UP_MINUTES, MOST_GROWTH = 5, 0.05
-- After the first hour both the heap and its Lua part are flat, on a drill long enough to show it.
local SETTLED_MINUTES, MOST_SETTLED_GROWTH = 60, 0.01
-- A single reading swings with the bots that are in view and the effects that are playing.
local AVERAGED_ROUNDS = 5
local FEW_BOTS, MANY_BOTS = 30, 60
local CORNERS = {{57, 38}, {63, 38}, {63, 46}, {57, 46}}
-- What the client logs when the server hangs up.
local LOST_CONNECTION = {"NetworkReceiver::", "NetworkSender::", "NetworkInterface%d+::Send"}

local function minutesPlayed() return Engine.Time.time / 60 end

-- Resident, without the mapped files, which would only water the growth down. Only printed: it moves in steps of about
-- 3 MB as the allocator keeps a freed large block or gives it back, and a drill that ends in the upper step would fail
-- on that alone.
local function residentMegabytes()
    for line in io.lines("/proc/self/status") do
        local kilobytes = line:match("^RssAnon:%s*(%d+)")
        if kilobytes then return kilobytes / 1024 end
    end
end

-- What the C++ and the Lua heaps hold, after a full collection: what a leak would grow.
local function heapMegabytes()
    collectgarbage()
    return Engine.Memory.heapInUse / 2 ^ 20
end

-- Those of requests answered long ago would grow with every round.
local function waitingCallbacks() return Host.Network.NetworkManager.Instance.waitingCallbacks end

-- The drill keeps no more readings than it compares, since a list that grew by a round would be growth of its own.
local function mean(values)
    local sum = 0
    for _, value in ipairs(values) do sum = sum + value end
    return sum / #values
end

local function keepLast(values, value)
    table.insert(values, value)
    if #values > AVERAGED_ROUNDS then table.remove(values, 1) end
end

local function keepFirst(values, value)
    if #values < AVERAGED_ROUNDS then table.insert(values, value) end
end

local function setCrowd(bots)
    driver.control("bots?count=" .. bots)
    driver.waitFor("the bots", function() return driver.module("world.actors").count == bots + 1 end)
end

local function playAbout()
    for _, corner in ipairs(CORNERS) do
        driver.steerTo(table.unpack(corner))
        for _, button in ipairs {"skill", "weapon", "outfit", "weather", "quality", "jump"} do
            tap(hud()[button])
            driver.pause(0.8)
        end
    end
end

local function isAboutLostConnection(text)
    for _, pattern in ipairs(LOST_CONNECTION) do
        if text:find(pattern) then return true end
    end
end

local function loseConnection()
    driver.control("drop")
    driver.waitForState("reconnecting")
    driver.waitForState("playing")
    while driver.errors[1] and isAboutLostConnection(driver.errors[1]) do table.remove(driver.errors, 1) end
end

local function switchScene()
    tap(hud().leave)
    driver.waitForState("login")
    driver.enterWorld()
end

local function playRound()
    for _, step in ipairs {
        function() setCrowd(MANY_BOTS) end,
        playAbout,
        loseConnection,
        function() setCrowd(FEW_BOTS) end,
        playAbout,
        switchScene,
    } do
        step()
        assert(#driver.errors == 0, driver.errors[1])
    end
end

driver.passStartUp()
driver.typeAccount("Ada")
driver.enterWorld()

local rounds, early, late = 0, {}, {}
-- The process and the Lua heap, in the first rounds after the first hour and in the last ones.
local settled, last = {process = {}, lua = {}}, {process = {}, lua = {}}
repeat
    local isEarly = minutesPlayed() < WARM_UP_MINUTES
    playRound()
    rounds = rounds + 1
    local memory = heapMegabytes()
    local lua = collectgarbage("count") / 1024
    driver.say(("Round %d, minute %.1f: heap %.2f MB, of which Lua %.3f MB; resident %.2f MB; %d reply callbacks wait")
        :format(rounds, minutesPlayed(), memory, lua, residentMegabytes(), waitingCallbacks()))
    keepLast(isEarly and early or late, memory)
    if minutesPlayed() >= SETTLED_MINUTES then
        keepFirst(settled.process, memory)
        keepFirst(settled.lua, lua)
        keepLast(last.process, memory)
        keepLast(last.lua, lua)
    end
until minutesPlayed() >= minutes

if #late > 0 then
    local growth = mean(late) / mean(early) - 1
    driver.say(("Memory after the first %d minutes: %+.1f %%"):format(WARM_UP_MINUTES, growth * 100))
    assert(growth < MOST_GROWTH, "memory keeps growing")
end
-- Only a drill that has gone on well past the first hour compares rounds that lie apart.
if minutesPlayed() >= 2 * SETTLED_MINUTES then
    local process = mean(last.process) / mean(settled.process) - 1
    local lua = mean(last.lua) / mean(settled.lua) - 1
    driver.say(("After the first %d minutes, to minute %.0f: the heap %+.2f %%, Lua %+.2f %%"):format(
        SETTLED_MINUTES, minutesPlayed(), process * 100, lua * 100))
    assert(process < MOST_SETTLED_GROWTH and lua < MOST_SETTLED_GROWTH, "memory keeps growing after the first hour")
end
driver.say("Quitting")
