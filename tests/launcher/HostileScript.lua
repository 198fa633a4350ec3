-- Tries every member of `task.type` with bad receivers and arguments, a frame apart, each function that the binding
-- hands out meanwhile with values of every other kind, and Lua's debug library on C functions' frames with levels of
-- every form. Errors are fine: the client only has to survive.
-- HostileScriptTest.cpp provides `task`, `describe(typeName)` and `announce(member, call)`.

local Engine = Host.Engine
local kTries, kInheritedTries, kDeepest, kLongestWait = 9, 1, 3, 200

-- These quit, open an address or a connection, or write or delete at a given path.
local forbidden = {}
for name in ([[
    Quit CloseApplication ReqExit RestartApplication RestartApplicationFull LC2OpenUrl ConnectLogin ConnectGate
    CreatePing WriteText WriteBytes DeleteDirectory UnZip UnZipBytes ZipFile SaveScreenshot Output ExportLua Serialize
    CSerialize OnClickInjectBtn
]]):gmatch("%S+") do
    forbidden[name] = true
end
for _, name in ipairs(task.leftOut) do forbidden[name] = true end

-- A generator of its own: the client and math.random may share one.
local state = task.seed
for _, byte in ipairs{task.type:byte(1, -1)} do state = state * 31 + byte end
local function random(count)
    state = state * 6364136223846793005 + 1442695040888963407
    return (state >> 33) % count + 1
end
local function pick(list) return list[random(list.n or #list)] end

local descriptions = setmetatable({}, {__index = function(known, name)
    known[name] = describe(name)
    return known[name]
end})

local function typeNamed(name)
    local found = Host
    for part in name:gmatch("[^.:]+") do found = found[part] end
    return found
end

local function attempt(action, ...)
    local succeeded, result = pcall(action, ...)
    if succeeded then return result end
end

local function show(value, depth)
    if type(value) == "string" then return ("%q"):format(value:sub(1, 20):gsub("[^ -~]", "?")) end
    if type(value) == "function" then return "function" end
    if type(value) == "userdata" then
        return (Host.IsAlive(value) and "" or "dead ") .. tostring(Host.TypeOf(value) or value)
    end
    if type(value) ~= "table" then return tostring(value) end
    if depth == kDeepest then return "{...}" end
    local parts = {}
    for key, item in pairs(value) do parts[#parts + 1] = show(key, kDeepest) .. "=" .. show(item, (depth or 0) + 1) end
    return "{" .. table.concat(parts, " ") .. "}"
end

-- The stage: something to see, to stand on and to lay out.

local function add(name, component) return Engine.SceneObject(name):AddComponent(component) end
local camera = add("Camera", Engine.Camera)
camera.sceneObject.tag = "MainCamera"
camera.transform.position = Engine.Vector3(0, 2, -10)
local floor = add("Floor", Engine.BoxCollider)
floor.size, floor.sceneObject.layer = Engine.Vector3(100, 1, 100), Engine.Layers.Find("Floor")
local canvas = add("Canvas", Engine.Canvas)
Host.BigWorld.GMEntityManager.Initialize()

-- Values. Each maker gives an ordinary one unless `bad`, a number, chooses among the hostile ones.

local makers, receiver = {}, nil
local function make(wanted, bad, depth) return makers[wanted.kind](wanted, bad, depth) end
local function nth(list, number) return list[number % (list.n or #list) + 1] end

local function choices(ordinary, hostile)
    return function(_, bad)
        if bad then return nth(hostile, bad) end
        return pick(ordinary)
    end
end

local nan, largest = 0 / 0, 0x7fffffff
local oddText = "\xff\xc3 {0}{9}{ %s <b><color=#><size=1e30>[(\\ \0 \u{1F600}\n"
makers.boolean = choices({true, true, false}, {true, false})
makers.integer = choices({0, 1, 1, 2, 5}, {0, -1, largest, -largest - 1, 3, 64, 255, 100000, -2})
makers.long = choices({0, 1, 2}, {0, -1, math.maxinteger, math.mininteger, largest, 1 << 40})
makers.real = choices({0.1, 0.5, 1, 2}, {0, -1, 1e30, -1e30, nan, math.huge, -math.huge, 1e-30, 1e7})
-- No text is a host name, an address or a path that leaves the working folder.
local texts = task.hasCharacter and {"hero_tpose.prefab", "horse_tpose.prefab", "sword_tpose.prefab", "body_red.prefab",
                                     "hero_oc.overrideController", "Bip001 Head", "run"} or {"a b", "c d"}
makers.text = choices(texts, table.pack("", nil, oddText, ("wide \u{4E2D}"):rep(100), " ", "{}", "[[ ,|;:"))

function makers.enumeration(wanted, bad)
    if bad and bad % 2 == 0 then return nth({-1, 99, largest, -largest - 1, 31}, bad // 2) end
    return pick(wanted.enumerators)
end

function makers.optional(wanted, bad, depth)
    if random(4) > 1 then return make(wanted.element, bad, depth) end
end

function makers.sequence(wanted, bad, depth)
    local items = {}
    for index = 1, depth > kDeepest and 0 or bad and nth({0, 1, 2, 4, 7}, bad) or 3 do
        items[index] = make(wanted.element, bad and random(2) == 1 and random(100) or nil, depth + 1)
    end
    if not bad or random(6) > 1 then return items end
end

function makers.map(wanted, bad, depth)
    if bad and random(3) == 1 then return end
    return attempt(function() return {[make(wanted.key, bad, depth + 1)] = make(wanted.element, bad, depth + 1)} end)
end

function makers.table(_, bad)
    local loop = {}
    loop[1], loop.self = loop, loop
    return bad and nth(table.pack({}, loop, nil, {nan, "", {}}, {[true] = print}), bad) or {1, 2, name = "a b"}
end

function makers.type(_, bad)
    if not bad then return pick{Engine.Transform, Engine.BoxCollider, Engine.SceneObject} end
    return nth(table.pack(nil, Engine.Vector3, Engine.Component, Engine.Object, Engine.Time, Engine.Canvas), bad)
end

function makers.any(_, bad, depth)
    local kind = pick{"boolean", "integer", "real", "text", "table", "callback", "type", "object"}
    return make({kind = kind, name = "Engine.SceneObject"}, bad, depth)
end

local function destroy(object)
    attempt(function() object.sceneObject:DestroyImmediate() end)
    attempt(function() object:DestroyImmediate() end)
end

local invoke
local reentries = 0
function makers.callback(_, bad)
    local owner = receiver
    local function callAnother()
        local member = pick(descriptions[task.type].members)
        if reentries == 0 or member.role ~= "method" then return end
        reentries = reentries - 1
        invoke(member, owner, nil, 1)
    end
    if not bad then return callAnother end
    return nth(table.pack(nil, function() error("on purpose") end, function() destroy(owner) end, callAnother,
                          function(first) destroy(first) end, function() return nan, {} end), bad)
end

function makers.record(wanted, bad, depth)
    local fields = {}
    for _, member in ipairs(depth > kDeepest and {} or descriptions[wanted.name].members) do
        if member.role == "field" and not member.isStatic then
            fields[member.name] = make(member.parameters[1], random(3) > 1 and bad or nil, depth + 1)
        end
    end
    return next(fields) and fields or makers.object(wanted, nil, depth) or fields
end

local function newSceneObject(isActive)
    local object = Engine.SceneObject("a b")
    object:SetActive(isActive)
    if random(3) > 1 then attempt(function() object.transform.parent = canvas.transform end) end
    return object
end

local function await(condition)
    for _ = 1, kLongestWait do
        if condition() then return end
        coroutine.yield()
    end
end

local function newEntity()
    local entity = Host.BigWorld.GMEntityManager.CreateEntity(random(5))
    entity:SetPosition(random(3), 0.5, random(3))
    return entity
end

local function newDressedEntity()
    local entity = newEntity()
    await(function() return entity.skinInitialized end)
    entity:Skin_SetAvatarPart(0, "hero_tpose.prefab", "body_red.prefab", "face.prefab", "hair.prefab",
                              nil, nil, nil, -1)
    entity:Anim_SetAnimationController("hero_oc.overrideController")
    await(function() return entity:Anim_GetAnimator(0) end)
    return entity
end

-- What is of use only with the right arguments.
local recipes = {
    ["Engine.SceneObject"] = newSceneObject,
    ["Engine.Transform"] = function(isActive) return newSceneObject(isActive).transform end,
    ["Engine.Material"] = function() return Engine.Material(Engine.Shader.Find("Engine/Unlit")) end,
    ["Engine.Shader"] = function() return Engine.Shader.Find("Engine/Unlit") end,
    ["Engine.Texture"] = function() return Engine.Texture2D(4, 4) end,
    ["BigWorld.GMEntity"] = newEntity,
}

local function newInstance(name, isActive, depth)
    local made = recipes[name] and attempt(recipes[name], isActive)
    if made then return made end
    local description = descriptions[name]
    if #description.components > 0 then
        return attempt(function()
            return newSceneObject(isActive):AddComponent(typeNamed(pick(description.components)))
        end)
    end
    if #description.sources == 0 or depth > kDeepest then return end
    for try = 1, depth == 0 and 30 or 4 do
        local source = pick(description.sources)
        local needsOwner = not source.isStatic and source.role ~= "constructor"
        if not needsOwner or try > 2 then
            local owner = needsOwner and newInstance(source.owner, true, depth + 2) or nil
            made = invoke(source, owner, nil, depth + 1, true)
            if type(made) == "userdata" then return made end
        end
    end
end

function makers.object(wanted, bad, depth)
    local choice = bad and bad % 5
    if choice == 0 then return nil end
    if choice == 1 then return receiver end
    local object = newInstance(wanted.name, choice ~= 2, depth + 1)
    if choice == 3 then destroy(object) end
    if choice == 4 then attempt(function() object:Destroy() end) end
    return object
end

-- Calls.

local operators = {
    __add = function(a, b) return a + b end, __sub = function(a, b) return a - b end,
    __mul = function(a, b) return a * b end, __div = function(a, b) return a / b end,
    __eq = function(a, b) return a == b end, __unm = function(a) return -a end,
}

local function perform(member, object, onlyReads, ...)
    local home = (member.isStatic or member.role == "constructor") and typeNamed(member.owner) or object
    if member.role == "constructor" then return home(...) end
    if operators[member.name] then return operators[member.name](object, ...) end
    if member.role == "method" and member.isStatic then return home[member.name](...) end
    if member.role == "method" then return home[member.name](home, ...) end
    if member.role ~= "getter" and not onlyReads then home[member.name] = ... end
    return home[member.name]
end

-- With `bad`, one argument is hostile and the others mostly are not, so that the call gets past its first check.
function invoke(member, object, bad, depth, onlyReads)
    if forbidden[member.name] then return end
    local count = #member.parameters
    local arguments, shown, worst = {}, {}, count > 0 and random(count)
    for index, wanted in ipairs(member.parameters) do
        arguments[index] = make(wanted, index == worst and bad or bad and random(4) == 1 and random(100) or nil, depth)
        shown[index] = show(arguments[index])
    end
    local call = ("%s.%s(%s) on %s"):format(member.owner, member.name, table.concat(shown, ", "), show(object))
    announce(member.name, call)
    return attempt(perform, member, object, onlyReads, table.unpack(arguments, 1, count))
end

local function newReceiver(isActive)
    local isPlainComponent = not recipes[task.type] and #descriptions[task.type].components > 0
    local function addToObject() return newSceneObject(isActive):AddComponent(typeNamed(task.type)) end
    return isPlainComponent and attempt(addToObject) or newInstance(task.type, isActive, 0)
end

local function newVeteran()
    local isDressed = task.type == "BigWorld.GMEntity" or task.type == "BigWorld.XAvatar"
    local entity = isDressed and attempt(newDressedEntity)
    if not entity then return newReceiver(true) end
    return task.type == "BigWorld.GMEntity" and entity or entity.mainAvatar
end

-- What the binding hands out: each function that a call gives, or that a script reaches from its result through
-- debug.getmetatable, an iterator or a method read off it, is called with receivers and arguments of every other kind.

local kDeepestHandedOut = 2
-- One value of each kind, and as arguments also the integers at the ends of a walk.
local kinds, arguments, lasting
local function newKinds()
    if lasting then destroy(lasting[1]) end
    local dead = Engine.SceneObject("a b")
    dead:DestroyImmediate()
    local transform = Engine.SceneObject("a b").transform
    local list, map = Host.List("int"){7}, Host.Map("string", Engine.Transform){a = transform}
    local event = attempt(function() return Engine.SceneObject("a b"):AddComponent(Engine.Button).onClick end)
    lasting = {transform, list, map, Engine.Vector3(1, 2, 3)}
    kinds = table.pack(nil, true, 1, nan, "a b", {}, function(...) return ... end, coroutine.create(function() end),
                       event, Engine.Transform, Engine, dead, table.unpack(lasting))
    arguments = table.pack(-1, math.maxinteger, math.mininteger, table.unpack(kinds, 1, kinds.n))
end

-- A call can spend a receiver, by `__gc` or by destroying it.
local function freshKinds()
    for _, value in ipairs(lasting or {}) do
        if not Host.IsAlive(value) then lasting = nil end
    end
    if not lasting then newKinds() end
end

local handedOut, offered, nextHandedOut, none = {}, {}, 1, {n = 0}

-- The host's own functions only: a function of a script comes back as it went.
local function offer(action, own, ordinary, label, depth, withArguments)
    if offered[action] or offered[label] or forbidden[label] or debug.getinfo(action, "S").what ~= "C" then return end
    offered[action], offered[label] = true, true
    handedOut[#handedOut + 1] = {action = action, own = own, ordinary = ordinary, label = label, depth = depth,
                                 withArguments = withArguments}
end

-- Methods are tried with receivers of other kinds only: the calls above try their arguments. Of the type under test
-- those that it declares, `only`: the process of its base tries the others.
local function offerMethods(meta, value, label, depth, only)
    local members = type(meta.__index) == "function" and select(2, debug.getupvalue(meta.__index, 1))
    if type(members) ~= "table" then return end
    for name, method in pairs(members) do
        if type(method) == "function" and not forbidden[name] and (not only or only[name]) then
            offer(method, value, none, label .. "." .. name, depth)
        end
    end
end

-- Lists, maps, their types and events are no type under test, and the others are tried in their own process.
local function isShared(value, meta)
    local tag = getmetatable(value)
    return meta.__pairs or tag == "Event" or (tag == "type" and tostring(value):find("<", 1, true))
end

-- `isOwn` is true for a global, and for the type under test the names that it declares.
local function gather(value, label, depth, isOwn)
    if type(value) == "function" then return offer(value, nil, none, label, depth + 1, true) end
    if type(value) ~= "userdata" and type(value) ~= "table" then return end
    local meta = debug.getmetatable(value)
    if type(meta) ~= "table" or not (isOwn or isShared(value, meta)) then return end
    -- __gc takes no arguments, and the value, often the one receiver that the calls above share, would be spent.
    for key, action in pairs(meta) do
        if type(action) == "function" then offer(action, value, none, label .. "." .. key, depth + 1, key ~= "__gc") end
    end
    if type(meta.__pairs) == "function" then
        local walk = table.pack(pcall(meta.__pairs, value))
        if walk[1] and type(walk[2]) == "function" then
            offer(walk[2], walk[3], {n = 1, walk[4]}, label .. ":pairs", depth + 1, true)
        end
    end
    offerMethods(meta, value, label, depth + 1, type(isOwn) == "table" and isOwn or nil)
end

local function gatherResults(entry, results)
    if not results[1] or entry.depth >= kDeepestHandedOut then return end
    if type(results[2]) == "function" then
        return offer(results[2], results[3], {n = 1, results[4]}, entry.label .. "()", entry.depth + 1, true)
    end
    for index = 2, results.n do gather(results[index], entry.label .. "()", entry.depth, false) end
end

local function tryWithEveryKind(entry)
    announce(entry.label, ("the handed-out %s with every other kind"):format(entry.label))
    freshKinds()
    local action, own, ordinary = entry.action, entry.own, entry.ordinary
    for index = 1, kinds.n do
        gatherResults(entry, table.pack(pcall(action, kinds[index], table.unpack(ordinary, 1, ordinary.n))))
    end
    if not entry.withArguments then return end
    for index = 1, arguments.n do
        gatherResults(entry, table.pack(pcall(action, own, arguments[index])))
        if ordinary.n > 0 then gatherResults(entry, table.pack(pcall(action, own, ordinary[1], arguments[index]))) end
    end
end

local function tryHandedOut()
    while task.triesHandedOut and nextHandedOut <= #handedOut do
        nextHandedOut = nextHandedOut + 1
        tryWithEveryKind(handedOut[nextHandedOut - 1])
    end
end

-- The functions that the binding puts in the globals, and what they lead to, are the same for all types.
local function gatherGlobals()
    local _ = Host.List, Host.Map
    for name, value in pairs(Host) do gather(value, "Host." .. name, 0, false) end
    gather(Host, "Host", 0, true)
    for name, value in pairs{resume = coroutine.resume, wrap = coroutine.wrap, searcher = package.searchers[1],
                             print = print} do
        gather(value, name, 0, false)
    end
end

-- Lua's debug library, given levels and numbers of every form from inside C functions' frames, Lua's own and the
-- binding's, and from other threads: whatever Lua reads as a C function's level must be refused. A write that reached
-- one would end the client here: table.concat keeps its buffer in its frame and takes it from there again to grow it.
-- Each host runs in a coroutine of its own, so that the frames that the tries may rightly write are theirs.

local kDeepestLevel = 8
local numberForms = {}
for level = 0, kDeepestLevel do
    for _, form in ipairs{level, level + 0.0, tostring(level), (" 0x%x "):format(level), level + 0.5, level + (1 << 32),
                          level - (1 << 32)} do
        numberForms[#numberForms + 1] = form
    end
end
for _, form in ipairs{"x", "", math.maxinteger, math.mininteger, largest, -largest - 1, math.huge, nan, 2 ^ 53} do
    numberForms[#numberForms + 1] = form
end

local pried -- the thread whose frames the tries name; nil for the one that runs them
-- What the tries write: read as table.concat reads its table, it gives text, so that the buffer goes on growing.
local written = setmetatable({}, {__index = function() return ("x"):rep(5000) end})

-- Its state is outside its frame, but for its first two locals, which are what a try of its own frame writes.
local function pry()
    local _, _ = nil, nil
    local index = 1
    while index <= #numberForms do
        local form, thread = numberForms[index], pried
        index = index + 1
        for number = 1, 2 do
            if thread then
                attempt(debug.getlocal, thread, form, number)
                attempt(debug.setlocal, thread, form, number, written)
            else
                attempt(debug.getlocal, form, number)
                attempt(debug.setlocal, form, number, written)
            end
        end
    end
    collectgarbage()
end

local function pryFrom(what, host)
    local label = "debug.setlocal in " .. what
    if forbidden[label] then return end
    announce(label, ("debug.getlocal and debug.setlocal with levels of every form from inside %s"):format(what))
    pried = nil
    attempt(coroutine.wrap(host), pry)
end

-- The callback runs while the buffer is in the frame, and the buffer grows after it.
local function concatThrough(callback)
    return table.concat(setmetatable({}, {
        __len = function() return 6 end,
        __index = function(_, index)
            if index == 3 then callback() end
            return ("x"):rep(5000)
        end,
    }))
end

local function pryIntoFrames()
    pryFrom("table.concat", concatThrough)
    pryFrom("string.gsub", function(callback) string.gsub(("x"):rep(100), "x", callback, 1) end)
    pryFrom("table.sort", function(callback) table.sort({3, 1, 2}, callback) end)
    pryFrom("an event's Invoke", function(callback)
        local event = Engine.SceneObject("a b"):AddComponent(Engine.Button).onClick
        event:Add(callback)
        event:Invoke()
    end)
    pryFrom("a coroutine paused inside pcall", function()
        local paused = coroutine.create(pcall)
        coroutine.resume(paused, coroutine.yield)
        pried = paused
        attempt(coroutine.wrap(pry))
        coroutine.resume(paused)
    end)
    pryFrom("a coroutine inside table.concat", function()
        local outer
        outer = coroutine.create(concatThrough)
        coroutine.resume(outer, function()
            pried = outer
            attempt(coroutine.wrap(pry))
        end)
    end)
    pried = nil

    if forbidden["debug.setupvalue"] then return end
    announce("debug.setupvalue", "debug.getupvalue and debug.setupvalue with numbers of every form on C functions")
    local list = Host.List("int"){7}
    local iterators = {string.gmatch("a b", "%a"), (pairs(list))}
    for _, iterator in ipairs(iterators) do
        for _, form in ipairs(numberForms) do
            attempt(debug.getupvalue, iterator, form)
            attempt(debug.setupvalue, iterator, form, 1)
        end
    end
    collectgarbage()
    attempt(iterators[1])
    attempt(iterators[2], list, -1)
end

-- Lists, maps and events are live: the client goes on using what a script has changed.
local tamperings = {
    function(shared) shared:Clear() end,
    function(shared) shared:Add(nil) end,
    function(shared) shared:Add(pick{-1, largest}) end,
    function(shared) shared:Add(shared[0]) end,
    function(shared) shared:RemoveAt(0) end,
    function(shared) for _, item in pairs(shared) do destroy(item) end end,
    function(shared) shared:Invoke() end,
}

local function tamper(result)
    if type(result) ~= "userdata" then return end
    attempt(tostring, result)
    if random(2) == 1 then attempt(pick(tamperings), result) end
end

local calls, needsReceiver = {}, false
for _, member in ipairs(descriptions[task.type].members) do
    needsReceiver = needsReceiver or not member.isStatic
    local tries = member.isInherited and kInheritedTries or #member.parameters == 0 and kTries // 2 or kTries
    local first = random(100)
    for try = 1, tries do table.insert(calls, random(#calls + 1), {member = member, bad = first + try}) end
    table.insert(calls, random(#calls + 1), {member = member})
end

-- One receiver gathers the effects of many calls; the others are met now and then.
local veteran = needsReceiver and newVeteran() or nil
local canBeMade = veteran ~= nil
if task.sweepsGlobals then gatherGlobals() end
if task.triesFrames then pryIntoFrames() end
local declared = {}
for _, member in ipairs(descriptions[task.type].members) do
    if not member.isInherited then declared[member.name] = true end
end
gather(veteran, task.type, 0, declared)
gather(attempt(typeNamed, task.type), task.type, 0, declared)
tryHandedOut()
for _, call in ipairs(calls) do
    local kind, passing = random(12), nil
    if canBeMade and (not Host.IsAlive(veteran) or random(60) == 1) then
        destroy(veteran)
        veteran = newVeteran()
    end
    if canBeMade and kind <= 3 then passing = newReceiver(kind ~= 1) end
    if kind == 2 then destroy(passing) end
    receiver, reentries = passing or veteran, 3
    local result = invoke(call.member, receiver, call.bad, 0)
    tamper(result)
    gather(result, call.member.owner .. "." .. call.member.name, 0, false)
    tryHandedOut()
    if call.member.role ~= "getter" or type(result) == "userdata" then coroutine.yield() end
    destroy(passing)
end
for _ = 1, 30 do coroutine.yield() end
