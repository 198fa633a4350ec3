-- The memory snapshot of the profiler's script page, for a game whose scripts bring none of their own.
--
-- perf.snapshot() walks what the runtime can reach: the global table, the registry, the upvalues of every function it
-- reaches and the locals of every coroutine that is alive, each object once. It gives one row for each table,
-- function, coroutine and userdata: `name` the path by which it was first reached, `size` an estimate in bytes,
-- `type` the kind of root of that path (1 global table, 2 registry, 3 upvalue, 4 local), `pointer` its address and
-- `used_in` where it is referenced, and for a function where it is defined.

perf = perf or {}
if perf.snapshot ~= nil then return end

local debug, type, next, rawget, tostring, format = debug, type, next, rawget, tostring, string.format
local GLOBAL, REGISTRY, UPVALUE, LOCAL = 1, 2, 3, 4
-- A row lists this many places that refer to its object at most; the page shows little more anyway.
local MOST_REFERRERS = 16
-- Rough sizes of the runtime's records, in bytes.
local TABLE_SIZE, ARRAY_SLOT, HASH_SLOT = 56, 16, 40
local FUNCTION_SIZE, UPVALUE_SIZE, THREAD_SIZE, USERDATA_SIZE = 40, 16, 1024, 64

-- Its address, also for an object whose metatable gives it another text.
local function addressOf(value)
    local metatable = debug.getmetatable(value)
    if metatable == nil or (rawget(metatable, "__tostring") == nil and rawget(metatable, "__name") == nil) then
        return tostring(value)
    end
    debug.setmetatable(value, nil)
    local text = tostring(value)
    debug.setmetatable(value, metatable)
    return text
end

local function keyText(key)
    if type(key) == "string" then return key end
    if type(key) == "number" then return format("[%s]", key) end
    return "[" .. addressOf(key) .. "]"
end

local function sizeOf(value, kind)
    if kind == "table" then
        local count, array = 0, #value
        for _ in next, value do count = count + 1 end
        return TABLE_SIZE + ARRAY_SLOT * array + HASH_SLOT * math.max(count - array, 0)
    elseif kind == "function" then
        return FUNCTION_SIZE + UPVALUE_SIZE * debug.getinfo(value, "u").nups
    elseif kind == "thread" then
        return THREAD_SIZE
    end
    return USERDATA_SIZE
end

function perf.snapshot()
    local rows, seen, queue, head = {}, {}, {}, 1
    local own = {[rows] = true, [seen] = true, [queue] = true}
    local current = coroutine.running()

    local objectTypes = {table = true, ["function"] = true, thread = true, userdata = true}
    local function isObject(value) return objectTypes[type(value)] and not own[value] and value ~= current end

    local function visit(value, name, kind, referrer)
        local valueType = type(value)
        local row = seen[value]
        if row then
            if #row.referrers < MOST_REFERRERS then row.referrers[#row.referrers + 1] = referrer end
            return
        end
        row = {name = name, type = kind, referrers = {referrer}, value = value, valueType = valueType}
        own[row], own[row.referrers] = true, true
        seen[value] = row
        rows[#rows + 1] = row
        queue[#queue + 1] = row
    end

    local function walk(row)
        local value, name, kind = row.value, row.name, row.type
        if row.valueType == "table" then
            for key, item in next, value do
                if isObject(key) then visit(key, name .. ".<key>", kind, name) end
                if isObject(item) then visit(item, name .. "." .. keyText(key), kind, name) end
            end
        elseif row.valueType == "function" then
            for index = 1, math.huge do
                local upvalue, item = debug.getupvalue(value, index)
                if upvalue == nil then break end
                if isObject(item) then visit(item, name .. "^" .. upvalue, UPVALUE, name) end
            end
        elseif row.valueType == "thread" and coroutine.status(value) ~= "dead" then
            for level = 0, math.huge do
                if debug.getinfo(value, level, "l") == nil then break end
                for index = 1, math.huge do
                    local variable, item = debug.getlocal(value, level, index)
                    if variable == nil then break end
                    if isObject(item) then visit(item, format("%s@%d:%s", name, level, variable), LOCAL, name) end
                end
            end
        elseif row.valueType == "userdata" and isObject(debug.getuservalue(value)) then
            visit(debug.getuservalue(value), name .. ".<uservalue>", kind, name)
        end
        if isObject(debug.getmetatable(value)) then visit(debug.getmetatable(value), name .. ".<metatable>", kind, name) end
    end

    visit(_G, "_G", GLOBAL, nil)
    visit(debug.getregistry(), "registry", REGISTRY, nil)
    while head <= #queue do
        walk(queue[head])
        head = head + 1
    end

    local result = {}
    for index, row in ipairs(rows) do
        local usedIn = table.concat(row.referrers, "; ")
        if row.valueType == "function" then
            local info = debug.getinfo(row.value, "S")
            usedIn = format("%s:%d; %s", info.source, info.linedefined, usedIn)
        end
        result[index] = {name = row.name, size = sizeOf(row.value, row.valueType), type = row.type,
                         pointer = addressOf(row.value), used_in = usedIn}
    end
    return result
end
