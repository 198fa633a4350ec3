// What scripts see of a member is its shape: a method is called with `:`, a property reads and writes as a value,
// a read-only one refuses a value, a static one lives on the type. Each file in shapes/ returns rows
//
//     { class = "Host.XGUI.XClickComponent", member = "ingoreList", shape = "read-only",
//       make = function() return <an instance> end, args = {...}, value = <a value to write> }
//
// with `shape` one of "method", "static method", "property", "read-only", "static property", "static read-only",
// "write-only" and "event". Instance members need `make`, which may `coroutine.yield()` to let a frame pass; `args`
// are what a call passes (none by default) and `value` what a write writes (by default the value read). Every row is
// tried from Lua through the real binding, and a failure names its file, class and member.

#include "engine/base/Files.h"
#include "engine/host/Window.h"
#include "engine/lua/LuaRuntime.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "script/LuaEnvironment.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/Places.h"
#include "tests/support/TestCharacter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Engine;

constexpr std::string_view kRunner = R"lua(
local file, rows, fail = shapeFile, shapeRows, shapeFail
shapeFile, shapeRows, shapeFail = nil, nil, nil

local function resolve(path)
    local at = _G
    for part in path:gmatch("[^.]+") do
        at = at[part]
        if at == nil then error("there is no " .. path, 0) end
    end
    return at
end

local function same(a, b)
    if rawequal(a, b) or a == b then return true end
    if type(a) ~= "table" or type(b) ~= "table" then return false end
    for key, value in pairs(a) do if not same(value, b[key]) then return false end end
    for key in pairs(b) do if a[key] == nil then return false end end
    return true
end

local function readValue(owner, row)
    local value = owner[row.member]
    if type(value) == "function" then error("reading it gives a function, not a value", 0) end
    return value
end

local function toWrite(row, read)
    if row.value ~= nil then return row.value end
    return read
end

local function property(owner, row)
    local written = toWrite(row, readValue(owner, row))
    owner[row.member] = written
    local back = owner[row.member]
    if not same(back, written) then
        error(("it was written %s but reads %s"):format(tostring(written), tostring(back)), 0)
    end
end

local function readOnly(owner, row)
    local written = toWrite(row, readValue(owner, row))
    local ok, why = pcall(function() owner[row.member] = written end)
    if ok then error("writing it was not refused", 0) end
    if not tostring(why):find("can only be read", 1, true) then
        error("writing it failed otherwise than by a refusal: " .. tostring(why), 0)
    end
end

local checks = {
    ["method"] = function(owner, row)
        local method = owner[row.member]
        if type(method) ~= "function" then error("reading it gives a " .. type(method) .. ", not a function", 0) end
        method(owner, table.unpack(row.args or {}))
    end,
    ["static method"] = function(owner, row)
        local method = owner[row.member]
        if type(method) ~= "function" then error("reading it gives a " .. type(method) .. ", not a function", 0) end
        method(table.unpack(row.args or {}))
    end,
    ["property"] = property,
    ["static property"] = property,
    ["read-only"] = readOnly,
    ["static read-only"] = readOnly,
    ["write-only"] = function(owner, row)
        if row.value == nil then error("a write-only row needs a value", 0) end
        owner[row.member] = row.value
        local ok, read = pcall(function() return owner[row.member] end)
        if ok and read ~= nil then error("it can be read", 0) end
    end,
    ["event"] = function(owner, row)
        local event = owner[row.member]
        local handler = function() end
        event:Add(handler)
        event:Remove(handler)
        event:Clear()
    end,
}

local isStatic = { ["static method"] = true, ["static property"] = true, ["static read-only"] = true }

for index, row in ipairs(rows) do
    local label = ("%s: %s.%s (%s)"):format(file, tostring(row.class), tostring(row.member), tostring(row.shape))
    local ok, why = xpcall(function()
        local check = checks[row.shape]
        if not check then error("there is no shape " .. tostring(row.shape), 0) end
        local owner = resolve(row.class)
        if not isStatic[row.shape] and row.make then
            owner = row.make()
            if owner == nil then error("make gave nil", 0) end
        elseif not isStatic[row.shape] and row.shape ~= "event" then
            error("an instance member's row needs make", 0)
        end
        check(owner, row)
    end, debug.traceback)
    if not ok then fail(label .. ": " .. tostring(why)) end
end
return #rows
)lua";

class ScriptShape : public Testing::AssetFixture {};

TEST_F(ScriptShape, EveryMemberHasItsShape) {
    UseAssets(Testing::TestCharacter());
    Time::set_steppedDelta(0.05);
    Screen::SetResolution(64, 64);
    const Window window(WindowOptions{.headless = true});
    LuaEnvironment::CreateLuaEnv();
    const Ref<LuaRuntime> lua = LuaRuntime::Current();
    ASSERT_TRUE(lua);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::SourceFolder() / "tests/launcher/shapes"))
        if (entry.path().extension() == ".lua") files.push_back(entry.path());
    std::ranges::sort(files);
    ASSERT_FALSE(files.empty());

    std::vector<std::string> failures;
    const Callback<void(const std::string&)> fail([&](const std::string& text) { failures.push_back(text); });
    int rows = 0;
    for (const std::filesystem::path& path : files) {
        const std::string name = "shapes/" + path.filename().string();
        const Ref<LuaFunction> chunk = lua->Load(Files::ReadText(path), name);
        const Ref<LuaTable> table = chunk->Call<Ref<LuaTable>>();
        lua->globals()->Set("shapeFile", name);
        lua->globals()->Set("shapeRows", table);
        lua->globals()->Set("shapeFail", fail);
        const Ref<LuaCoroutine> runner = lua->NewCoroutine(lua->Load(kRunner, "ScriptShapeTest"));
        bool finished = false;
        ASSERT_TRUE(StepUntil([&] { return finished = finished || runner->Resume(); }, 120))
            << name << " did not finish";
        rows += int(table->Length());
    }
    for (const std::string& failure : failures) ADD_FAILURE() << failure;
    EXPECT_GT(rows, 0);
    // Calls with made-up arguments may log complaints; only the shapes count here.
    TakeErrors();
}

} // namespace
