-- Tries every member of `task.type` with bad receivers and arguments, a frame apart. Errors are fine: the client only
-- has to survive. HostileScriptTest.cpp provides `task`, `describe(typeName)` and `announce(member, call)`.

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
    if call.member.role ~= "getter" or type(result) == "userdata" then coroutine.yield() end
    destroy(passing)
end
for _ = 1, 30 do coroutine.yield() end
