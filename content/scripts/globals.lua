-- The globals that every script of the game can count on. This runs first in a new runtime.

local XLogger = Host.XLogger

function print_info(str) XLogger.INFO("[Lua]: " .. tostring(str)) end
function print_err(str) XLogger.ERROR("[Lua]: " .. tostring(str)) end
function print_war(str) XLogger.WARNING("[Lua]: " .. tostring(str)) end

function reportException(name, message, stackTrace) XLogger.ReportException(name, message, stackTrace) end

local function copyMembers(from, to)
    for key, value in pairs(from) do to[key] = value end
end

local function construct(c, ...)
    local object = setmetatable({}, c)
    if object.ctor then object:ctor(...) end
    return object
end

-- class("Name"), or class(Base, "Name", Mixin...) with copies of their members, of which the later ones win.
-- Calling the class makes an instance and runs its `ctor`, which calls its base's by itself if it needs to.
function class(base, className, ...)
    local c = {}
    if type(base) == "table" then
        copyMembers(base, c)
        c.base, c.__className = base, className
        for _, mixin in ipairs({...}) do copyMembers(mixin, c) end
    elseif type(base) == "string" then
        c.__className = base
    end
    c.__index = c
    return setmetatable(c, {__call = construct})
end
