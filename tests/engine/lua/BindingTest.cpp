/*
 * Lua code runs in a new LuaRuntime and uses the specimen classes of Zoo through Host, with the
 * expectations written as asserts in the scripts or as C++ checks on the error that comes out. An
 * error in a script, a failed assert among them, reaches C++ as a ScriptError. Scripts of one test
 * share their globals, while static members of the specimens live on between tests. Besides calls
 * and conversions, the tests cover object lifetimes, recursion, the guards around Lua's own
 * libraries and the disposal of a runtime.
 */
#include "tests/engine/lua/Specimens.h"

#include "engine/lua/LuaRuntime.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Members with initializers are set up before the constructor's body, so lua exists when the body
// runs its first script. The names Zoo, Engine, Keeper and cat are globals and stay for every
// later Check of the test.
class Binding : public testing::Test {
protected:
    Binding() { Check("Zoo, Engine = Host.Zoo, Host.Engine; Keeper = Zoo.Keeper; cat = Zoo.Animal('cat')"); }

    // The chunk name gives messages the form "test:1:", which several tests look for.
    void Check(std::string_view code) { lua->Run(code, "test"); }

    Ref<LuaRuntime> lua = New<LuaRuntime>();
};

TEST_F(Binding, FieldsPropertiesAndStaticsAreReadAndWritten) {
    // One less than the largest integer has no exact double, so the id shows that integers do not
    // pass through floating point. An enum reads back as its number, the mood that can only be
    // written shows through name, and an empty text is kept apart from nil. Statics are found
    // through the derived class as well.
    Check(R"(
        cat.weight, cat.diet, cat.id, cat.template = 4.5, Zoo.Diet.Meat, math.maxinteger - 1, "stripes"
        assert(cat.weight == 4.5 and cat.diet == 2 and cat.id == math.maxinteger - 1 and cat.template == "stripes")
        cat.mood = "sleepy"
        assert(cat.name == 'cat (sleepy)')

        assert(cat.nickname == nil)
        cat.nickname = ""
        assert(cat.nickname == "")

        Zoo.Animal.population = 3
        assert(Zoo.Bird.population == 3 and Zoo.Animal.kMostLegs == 8 and Zoo.Bird.Tag().number == 7)
    )");
    EXPECT_EQ(Zoo::Animal::population, 3);
}

TEST_F(Binding, ValuesAreCopiedAndHaveOperators) {
    // Reading position gives a copy, so setting x on it changes only that copy. The sum is 2 * (1,
    // 2, 3) + (0, 0, 1) = (2, 4, 7), then negated; comparing with an animal gives unequal rather
    // than an error.
    Check(R"(
        local V = Engine.Vector3
        cat.position = V(1, 2, 3)
        cat.position.x = 9
        assert(cat.position == V(1, 2, 3) and cat.position ~= cat)
        assert(-(2 * cat.position + V(0, 0, 2) / 2) == V{x = -2, y = -4, z = -7})
        assert(tostring(V(1, 2, 3)) == V(1, 2, 3):ToString())
    )");
}

TEST_F(Binding, AnObjectIsOneLuaValueOfItsMostDerivedType) {
    // The same object gives the same Lua value each time, typed as Bird even when read through an
    // Animal field. bird:Kind() takes Bird's method, while cat.Kind(bird) keeps the one looked up
    // on Animal. The steps belong to a collaborator, and each animal has its own count. 4294967292
    // is 2^32 - 4, so a large unsigned result does not turn negative.
    Check(R"(
        local bird = Keeper.Hatch()
        cat.friendOf = bird
        assert(rawequal(cat.friendOf, bird) and Host.TypeOf(bird) == Zoo.Bird)
        assert(bird:Kind() == "bird" and cat.Kind(bird) == "animal" and Keeper.Listen(bird) == "tweet")
        bird.weight = 3
        assert(bird.weight == 1.5)
        assert(bird:Walk(2) == 2 and bird.steps == 2 and cat.steps == 0, "a collaborator's members show on the owner")
        assert(bird:Stride(1.5, 2, false) == 3 and bird:Stride(1.5, 2, true) == 4294967292)
        -- What the short path for numbers and flags cannot take goes the general way, with its errors and defaults.
        for _, case in ipairs{{{}, 2, false, "argument 1 must be a number, got a table"},
                              {1, 2.5, true, "argument 2 must be a whole number, got 2.5"},
                              {1, 2, 0, "argument 3 must be a boolean, got a number"}} do
            local ok, message = pcall(bird.Stride, bird, case[1], case[2], case[3])
            assert(not ok and message:find("Bird.Stride: " .. case[4], 1, true), message)
        end
        assert(bird:Stride(1, 2) == 2 and bird:Stride(1, 2, true, 4) == 4294967293)
        assert(cat:Brush(2) == "cat2" and Keeper.Brush(cat, 3) == "cat3")
    )");
}

TEST_F(Binding, CallsTakeDefaultsOverloadsAndOutValues) {
    // The missing third coordinate takes its default, -1. Locate returns its own result first and
    // then the out values, with the passed 1 raised to 2. Pick goes by Lua's type: 1 is an int,
    // 1.5 a float, "1" stays text, and a Bird takes the closer overload instead of Animal's. Join
    // writes nil as an empty part, and Reversed shows that a zero byte does not end a string.
    Check(R"(
        cat:MoveTo(1, 2)
        assert(cat.position.z == -1)
        local again, x, calls = cat:Locate(10, 1)
        assert(again == true and x == 10 and calls == 2)

        local picks = {Keeper.Pick(1), Keeper.Pick(1.5), Keeper.Pick("1"), Keeper.Pick(cat), Keeper.Pick(Zoo.Bird()),
                       Keeper.Pick(1, 2)}
        assert(table.concat(picks, " ") == "int float text animal bird two")

        assert(Keeper.Join("|", 1, 2.5, nil, true, "x") == "1|2.5||True|x|")
        assert(Keeper.Reversed("a\0b") == "b\0a" and Keeper.NameOf(Zoo.Bird) == "Bird")
        for _, value in ipairs{{}, print, cat, Zoo.Bird, Engine.Vector3(1, 2, 3), 5, "x", coroutine.create(print)} do
            assert(Keeper.Echo(value) == value)
        end
    )");
}

TEST_F(Binding, ListsAndMapsAreLiveAndTablesConvert) {
    // Host lists count from 0, and scores refers to the animal's own list, so changes through it
    // show in cat.scores. The map is walked in the order of insertion, c, a, b; a is removed
    // during the first turn, which leaves "cb" without upsetting the walk. In a table for Serve an
    // unknown field is passed over and a missing food takes its default. Dump writes a table's
    // keys in sorted order.
    Check(R"(
        local scores = cat.scores
        scores:Add(5); scores:Add(6); scores[0] = 4
        local seen = ""
        for index, score in pairs(cat.scores) do seen = seen .. index .. "=" .. score .. " " end
        assert(seen == "0=4 1=6 " and #scores == 2 and scores.Count == 2)
        assert(Keeper.Total{1, 2, 3} == 6 and Keeper.Total(Host.List("int"){4, 5}) == 9)

        cat.young = Host.Map("string", Zoo.Animal)()
        for _, name in ipairs{"c", "a", "b"} do cat.young[name] = Zoo.Animal(name) end
        seen = ""
        for _, kitten in pairs(cat.young) do seen = seen .. kitten.name; cat.young:Remove("a") end
        assert(seen == "cb" and cat.young.z == nil and select(2, cat.young:TryGetValue("b")).name == "b")

        local meals = Keeper.Serve{{grams = 5, unknown = 1, sides = {{food = "oats"}}}}
        assert(meals[1].food == "hay" and meals[1].grams == 5 and meals[1].sides[1].food == "oats")
        assert(Keeper.Dump{b = {1, 2.5}, a = {c = true}} == '{"a":{"c":true},"b":[1,2.5]}')
    )");
}

TEST_F(Binding, AnIteratorRefusesWhatItCannotWalk) {
    // The iterators are plain Lua values, so a script can call them with anything. The position
    // passed in is that of the item before: -1 gives item 0, which is 7, and 0 gives 8. At 1 the
    // list of two ends, and at the largest integer the step to the next position must not overflow
    // into a valid one.
    Check(R"(
        cat.scores = {7, 8}
        cat.young.a, cat.ranks[1] = Zoo.Animal("a"), "first"
        local nextItem, nextEntry = pairs(cat.scores), pairs(cat.young)
        local cases = {
            {nextItem, cat.young, -1, "a list's iterator needs a host list, got a Map<string, Animal>"},
            {nextItem, cat, -1, "a list's iterator needs a host list, got an Animal"},
            {nextItem, nil, -1, "a list's iterator needs a host list, got nil"},
            {nextItem, cat.scores, 0.5, "number has no integer representation"},
            {nextEntry, cat.scores, nil, "a map's iterator needs a host map with string keys, got a List<int>"},
            {nextEntry, cat.ranks, nil, "a map's iterator needs a host map with string keys, got a Map<int, string>"},
            {nextEntry, Engine.Vector3(), nil, "got a Vector3"},
        }
        for _, case in ipairs(cases) do
            local ok, message = pcall(case[1], case[2], case[3])
            assert(not ok and message:find(case[4], 1, true), message)
        end
        -- Positions beyond either end, the largest integers among them, end the walk.
        for _, position in ipairs{math.maxinteger, math.mininteger, -2, 1, 2} do
            assert(nextItem(cat.scores, position) == nil, position)
        end
        assert(select(2, nextItem(cat.scores, -1)) == 7 and select(2, nextItem(cat.scores, 0)) == 8)
        assert(select(2, nextEntry(cat.young)).name == "a")
    )");
}

TEST_F(Binding, AValueCollectedByHandLeavesItsObjectToANewValue) {
    // The field holds the object, so it outlives the Lua value whose finalizer the script runs.
    // The next read must build a new value, and the spent one stays unusable.
    Check(R"(
        cat.friendOf = Zoo.Animal("friend")
        local spent = cat.friendOf
        debug.getmetatable(spent).__gc(spent)
        assert(not Host.IsAlive(spent) and cat.friendOf.name == "friend" and not rawequal(cat.friendOf, spent))
    )");
}

TEST_F(Binding, AnEventRefusesOnceItsOwnersValueIsCollectedByHand) {
    // The variable heard refers to an event inside owner, whose value is finalized while heard is
    // still in use. Adding, reading and assigning must each check for that before they touch the
    // event.
    Check(R"(
        local owner = Zoo.Animal("owner")
        local heard = owner.onCall
        debug.getmetatable(owner).__gc(owner)
        for _, use in ipairs{function() heard:Add(print) end, function() return heard.Count end,
                             function() cat.onCall = heard end} do
            local ok, message = pcall(use)
            assert(not ok and message:find("the object that holds this event is no longer usable", 1, true), message)
        end
    )");
}

TEST_F(Binding, EventsAndCallbacksTakeLuaFunctions) {
    // Assigning a function replaces the listeners: the Invoke with "b" adds only "!" and no "b".
    // Assigning nil empties the event, so "c" leaves no trace. A stored callback reads back as the
    // same Lua function, and its table result becomes a meal with 8 * 10 = 80 grams.
    Check(R"(
        local heard = ""
        local function listen(sound, times) heard = heard .. sound:rep(times) end
        cat.onCall:Add(listen); cat.onCall:Add(listen); cat.onCall:Remove(listen)
        cat:Call("a")
        cat.onCall = function() heard = heard .. "!" end
        cat.onCall:Invoke("b", 1)
        cat.onCall = nil
        cat:Call("c")
        assert(heard == "aa!" and cat.onCall.Count == 0)

        local function choose(hour) return {food = "fish", grams = hour * 10} end
        cat.chooseMeal = choose
        assert(cat.chooseMeal == choose and cat:Eat(8).grams == 80 and Zoo.Animal.Doubler()(21) == 42)
    )");
}

TEST_F(Binding, MistakesAreErrorsThatNameTheMember) {
    // Each script is paired with a part of its message. Argument numbers leave out the object
    // before the colon, so the missing second coordinate of MoveTo(1) is argument 2. The scripts
    // that call the index metamethods by hand pass a value of another type, which must be refused
    // before it is treated as an Animal.
    const std::pair<const char*, const char*> cases[] = {
        {"cat:MoveTo(1)", "test:1: Animal.MoveTo: argument 2 must be a number, got nil"},
        {"cat.MoveTo(1, 2)", "Animal.MoveTo: call it with ':'"},
        {"cat:Walk(1.5)", "must be a whole number"},
        {"cat.diet = 300", "Animal.diet: the value must fit"},
        {"cat.weight = cat", "Animal.weight: the value must be a number, got an Animal"},
        {"cat.friendOf = Engine.Vector3()", "must be an Animal, got a Vector3"},
        {"cat.position = {1, 2, 3}", "must name the fields of a Vector3"},
        {"return cat.secret", "Animal has no member 'secret'"},
        {"return cat.mood", "Animal.mood can only be written"},
        {"return cat.population", "Animal.population is static"},
        {"Zoo.Animal.kMostLegs = 1", "can only be read"},
        {"return Zoo.Diet.Stone", "Diet has no member 'Stone'"},
        {"return Zoo.Dragon", "Host.Zoo.Dragon does not exist"},
        {"return cat.scores[0]", "index 0 is out of range"},
        {"Keeper.Listen(cat)", "argument 1 must be a Singer, got an Animal"},
        {"Keeper.Listen(io.stdout)", "got a userdata"},
        {"Keeper.Pick(true)", "Keeper.Pick: no overload takes (a boolean)"},
        {"Keeper.Total(nil)", "a List<int> is needed here, but there is none"},
        {"Keeper.Serve{{grams = 'x'}}", "argument 1 has item 1 that has field 'grams' that must be a number"},
        {"local m = {}; m.sides = {m}; Keeper.Serve{m}", "contains itself"},
        {"local t = {}; t.t = t; Keeper.Dump(t)", "contains itself"},
        {"cat.chooseMeal = function() return 1 end; cat:Eat(1)", "the callback's result must be a Meal"},
        {"local function f() Keeper.Guard(f) end; f()", "stack overflow"},
        {"debug.getmetatable(cat).__index(Engine.Vector3(), 'name')", "Animal.name is not a member of Vector3"},
        {"debug.getmetatable(cat).__newindex(Engine.Vector3(), 'id')", "Animal.id is not a member of Vector3"},
        {"local v = Engine.Vector3(); debug.getmetatable(cat).__gc(v); return v.x", "no longer usable"},
        {"Zoo.Singer()", "scripts cannot construct Singer"},
    };
    for (const auto& [code, message] : cases)
        EXPECT_THAT([&] { Check(code); }, ThrowsMessage<ScriptError>(HasSubstr(message))) << code;
}

TEST_F(Binding, ErrorsCrossBothWaysWithOneTracebackAndRunDestructors) {
    // The counter is static, so it is reset here; the two failing calls below must each unwind the
    // host frame they pass through.
    Zoo::Keeper::unwound = 0;
    // The error starts in Lua, passes through the host's Guard and Lua again, and then reaches
    // C++. Each crossing could add a traceback of its own, so a second one is looked for and must
    // be absent.
    const auto fail = [&] { Check("local function inner() error('boom') end\nKeeper.Guard(function() inner() end)"); };
    EXPECT_THAT(fail,
                ThrowsMessage<ScriptError>(AllOf(HasSubstr("test:1: boom"), HasSubstr("inner"), HasSubstr("test:2"),
                                                 Not(testing::ContainsRegex("traceback.*traceback")))));
    // Guard calls yield from inside a host call, where Lua cannot suspend the coroutine; this
    // becomes an error that pcall turns into false.
    Check("assert(not coroutine.wrap(pcall)(Keeper.Guard, coroutine.yield))");
    EXPECT_EQ(Zoo::Keeper::unwound, 2);
}

TEST_F(Binding, ACycleThroughScriptsEndsWithDestruction) {
    // Garbage left by the setup is collected first, so that it does not lower the count later.
    lua->CollectGarbage();
    const int64_t before = Counted::LiveCount();
    // The animals refer to each other through a field, a map, a table in data and a listener that
    // captures both. Die must let go of these links, since otherwise the objects would still be
    // counted at the end. A dead animal still answers for its name.
    Check(R"(
        local a, b = Zoo.Animal("a"), Zoo.Animal("b")
        a.friendOf, b.young.a, a.data = b, a, {a}
        a.onCall:Add(function() return a, b end)
        a:Die(); b:Die()
        assert(not Host.IsAlive(a) and a.name == "a" and Host.IsAlive(cat) and not Host.IsAlive(nil))
    )");
    lua->CollectGarbage();
    EXPECT_EQ(Counted::LiveCount(), before);
}

TEST_F(Binding, TheHostUsesTablesFunctionsAndCoroutines) {
    Check("game = {config = {name = 'x'}, add = function(a, b) return a + b, 'more' end}");
    const Ref<LuaTable> globals = lua->globals();
    // The vector is stored as a host value, and a longer path can step on into its y.
    globals->SetPath("game.config.size", Vector3(1, 2, 3));
    EXPECT_EQ(globals->GetPath<std::string>("game.config.name"), "x");
    EXPECT_EQ(globals->GetPath<float>("game.config.size.y"), 2);
    EXPECT_TRUE(globals->GetPath("game.missing.name").IsNil());
    EXPECT_THAT([&] { globals->Get<int>("game"); }, ThrowsMessage<Error>(HasSubstr("field 'game' must be a number")));
    EXPECT_THAT(globals->GetPath<Ref<LuaFunction>>("game.add")->Call<VarArgs>(1, 2), ElementsAre(Any(3), Any("more")));
    // 9007199254740993 is 2^53 + 1, the first positive whole number that a double cannot hold, so
    // the round trip shows that integers stay integers.
    EXPECT_EQ(lua->FromJson(Json::Parse(R"({"a": [1, {"b": 9007199254740993}]})")).As<LuaTable>()->To<Json>().Dump(),
              R"({"a":[1,{"b":9007199254740993}]})");

    const Ref<LuaCoroutine> steps =
        lua->NewCoroutine(lua->Load("got = ...; coroutine.yield(); error('late')", "steps"));
    // The arguments of the first resume become the chunk's own "...". False means that it has not
    // finished; the next resume meets the error, and after that the coroutine is dead and cannot
    // be resumed.
    EXPECT_FALSE(steps->Resume({"first"}));
    EXPECT_EQ(globals->Get<std::string>("got"), "first");
    EXPECT_THAT([&] { steps->Resume(); }, ThrowsMessage<ScriptError>(HasSubstr("steps:1: late\nstack traceback")));
    EXPECT_THROW(steps->Resume(), Error);
}

TEST_F(Binding, ATableDoesNotStandInForWhatScriptsCannotConstruct) {
    // A table is converted by building an object and filling its fields, which is not possible for
    // a type that scripts cannot construct. The nil beside it is accepted here, as the message
    // names the table's position.
    EXPECT_THAT([&] { Check("Keeper.Admit({}, nil)"); },
                ThrowsMessage<ScriptError>(HasSubstr("Keeper.Admit: argument 1 must be a Ticket, got a table")));
    EXPECT_THAT([&] { Check("Keeper.Admit(nil, {})"); },
                ThrowsMessage<ScriptError>(HasSubstr("Keeper.Admit: argument 2 must be a Permit, got a table")));
}

TEST_F(Binding, ATableThatContainsItselfThroughAPropertyIsRefused) {
    // The chain of rests has no end, so the conversion has to notice the table it is already
    // working on.
    EXPECT_THAT([&] { Check("local queue = {}; queue.rest = queue; Zoo.Queue(queue)"); },
                ThrowsMessage<ScriptError>(HasSubstr("contains itself")));
    Check("assert(Zoo.Queue{rest = {rest = {}}}.length == 2)");
}

TEST_F(Binding, AMessageByNameReachesACollaboratorsMethod) {
    // The three characters of "..-" come to three steps, kept by the collaborator and read through
    // cat.
    EXPECT_TRUE(Reflect::CallByName(*lua->globals()->Get<Ref<Zoo::Animal>>("cat"), "Tap", "..-"));
    Check("assert(cat.steps == 3)");
}

TEST_F(Binding, EndlessRecursionThroughCoroutinesAndTheHostIsAnError) {
    // Each call starts a coroutine that goes down 50 levels of gsub callbacks and then calls cat
    // again. A new coroutine has a new Lua stack but uses the same native stack, so the depth must
    // be limited across coroutines and host calls, or the process would run out of it.
    Check(R"(
        local function nest(levels)
            if levels == 0 then return cat:Call("") end
            string.gsub("a", "a", function() nest(levels - 1) end)
        end
        cat.onCall = function() coroutine.wrap(nest)(50) end
    )");
    EXPECT_THAT([&] { Check("cat:Call('')"); }, ThrowsMessage<ScriptError>(HasSubstr("nested too deeply")));
    Check("cat.onCall = nil");
}

TEST_F(Binding, TheModuleLoaderIsAskedFirst) {
    // An empty answer passes the name on to Lua's own searchers, so "other" comes from preload.
    // The preload entry for "mine" is error itself and would fail if it were asked first. The
    // second string of the module is its chunk name, seen through short_src.
    lua->SetModuleLoader([](const std::string& name) -> std::optional<LuaModule> {
        if (name == "mine") return LuaModule{"return debug.getinfo(1).short_src", "game/mine.lua"};
        return std::nullopt;
    });
    Check("package.preload.mine = error; package.preload.other = function() return 2 end");
    Check("assert(require 'mine' == 'game/mine.lua' and require 'other' == 2 and not pcall(require, 'none'))");
}

// Each of these once ended the process: a host closure's upvalues, a host frame's locals, a host value's user value and
// the registry hold what the host trusts, and Lua runs a compiled chunk unchecked.
TEST_F(Binding, LuasLibrariesCannotReachInsideTheHostOrRunACompiledChunk) {
    // The key and registry tables that scripts get are copies, so writing to them must leave the
    // iterator and the binding working; entry 2 of the registry is Lua's table of globals. In the
    // chunk, walk is local 2 and here is local 6, after refuses, walk, _, keys and paused, so a
    // new local before them changes these numbers. package.path holds no question mark, so require
    // opens that one file whatever name is asked for. The file is written first compiled and later
    // as text, which must still load.
    Check(R"(
        local function refuses(expected, action, ...)
            local ok, message = pcall(action, ...)
            assert(not ok and tostring(message):find(expected, 1, true), tostring(message))
        end
        cat.young.a = Zoo.Animal("a")
        local walk = pairs(cat.young)
        refuses("debug.setupvalue: a host function's upvalues are its own", debug.setupvalue, walk, 1, {})
        local _, keys = debug.getupvalue(walk, 1)
        keys[1] = cat
        assert(select(2, debug.getupvalue(walk, 1))[1] == "a", "a copy of the keys")
        assert(select(2, debug.getupvalue(cat.Kind, 1)) == nil, tostring(select(2, debug.getupvalue(cat.Kind, 1))))
        refuses("debug.setuservalue: a host value's is its own", debug.setuservalue, cat.onCall, nil)
        -- Called by pcall, the function at level 1 is pcall's.
        refuses("debug.setlocal: a host function's locals are its own", debug.setlocal, 1, 1, "x")
        local paused = coroutine.create(function() pcall(coroutine.yield) end)
        coroutine.resume(paused)
        assert(debug.getlocal(paused, 1, 1) == nil, "pcall's frame shows no locals")
        local here = 1
        assert(debug.getlocal(1, 2) == "walk" and debug.setlocal(1, 6, 2) == "here" and here == 2)

        local registry = debug.getregistry()
        for key in pairs(registry) do registry[key] = 1 end
        for key in pairs(debug.getregistry()) do assert(type(key) ~= "userdata", "the binding's tables are not shown") end
        cat.young.b = Zoo.Animal("b")
        collectgarbage()
        assert(cat.young.b.name == "b" and debug.getregistry()[2] == _G, "a copy, the registry as it was")

        local compiled = string.dump(function() return 1 end)
        local function isRefused(chunk, message) return not chunk and message:find("attempt to load a binary chunk") end
        assert(isRefused(load(compiled)) and isRefused(load(compiled, "c", "b")))
        local file = os.tmpname()
        local out = io.open(file, "wb")
        out:write(compiled)
        out:close()
        assert(isRefused(loadfile(file, "b")))
        refuses("attempt to load a binary chunk", dofile, file)
        package.path = file
        refuses("attempt to load a binary chunk", require, "compiled")

        -- What scripts do with their own functions and text is as before.
        local count = 1
        local function counter() count = count + 1 return count end
        assert(debug.getupvalue(counter, 1) == "count" and debug.setupvalue(counter, 1, 5) == "count" and counter() == 6)
        assert(load("return ...", "c", "t", {})(7) == 7 and load(function() return nil end)() == nil)
        out = io.open(file, "w")
        out:write("return 8, ...")
        out:close()
        assert(loadfile(file)(9) == 8 and dofile(file) == 8 and require("text") == 8)
        local env = setmetatable({}, {__index = _G})
        assert(load("x = 1", "c", nil, env)() == nil and env.x == 1 and x == nil)
        os.remove(file)
    )");
}

// Each case gives what plain Lua 5.3 gives, but where a guard refuses; positions in messages are left out.
TEST_F(Binding, LuasLibrariesAnswerAsLuasOwnButForTheGuards) {
    // Results are gathered as pairs and compared only at the end, because the script meanwhile
    // replaces tostring, package and package.path; plain keeps the real tostring for said, which
    // also strips the position. The sort's comparator records during its first call only. Levels
    // are cut to 32 bits, so 4 + (1 << 32) is 4 and 3 - (1 << 32) is 3. A loaded module is
    // answered from package.loaded, so its entry is cleared before the same name is required
    // again.
    Check(R"lua(
        local plain = tostring
        local function said(...)
            local parts = table.pack(...)
            for index = 1, parts.n do parts[index] = (plain(parts[index]):gsub("^test:%d+: ", "")) end
            return table.concat(parts, " ")
        end
        local cases = {}
        local function record(expected, ...) cases[#cases + 1] = {said(...), expected} end
        local function case(expected, action, ...) record(expected, pcall(action, ...)) end
        local function name(...) return (...) end
        local refused = "false debug.setlocal: a host function's locals are its own"

        -- From a function that pcall calls, level 3 is a sort's comparator and level 4 the sort, a C function. A level
        -- is any number with an integer value or a string that converts to one, cut to an int.
        pcall(table.sort, {3, 1, 2}, function(a)
            if #cases > 0 then return false end
            for _, level in ipairs{4, 4.0, "4", " 0x4 ", 4 + (1 << 32)} do
                record(refused, pcall(function() return debug.setlocal(level, 1, "x") end))
                record("true nil", pcall(function() return debug.getlocal(level, 1) end))
            end
            for _, level in ipairs{3, 3.0, "3", 3 - (1 << 32)} do
                record("true a", pcall(function() return name(debug.getlocal(level, 1)) end))
            end
            record("false bad argument #1 to 'getlocal' (number has no integer representation)",
                   pcall(function() return debug.getlocal(1.5, 1) end))
            record("false bad argument #1 to 'setlocal' (number expected, got string)",
                   pcall(function() return debug.setlocal("x", 1, 1) end))
            record("false bad argument #1 to 'getlocal' (level out of range)",
                   pcall(function() return debug.getlocal(math.maxinteger, 1) end))
            record("false bad argument #3 to 'setlocal' (value expected)",
                   pcall(function() return debug.setlocal(1, 1) end))
            return true
        end)
        -- Of another thread: level 1 is pcall's frame, level 2 the body's.
        local paused = coroutine.create(function(x) local y = 5; pcall(coroutine.yield) end)
        coroutine.resume(paused, 1)
        case("true nil", debug.getlocal, paused, 1.0, 1)
        case(refused, debug.setlocal, paused, "1", 1, 7)
        case("true y 5", debug.getlocal, paused, "2", 2)
        case("true y", debug.setlocal, paused, 2.0, 2, 7)
        case("true y 7", debug.getlocal, paused, 2, 2)
        case("false bad argument #2 to 'debug.getlocal' (number has no integer representation)",
             debug.getlocal, paused, 2.5, 1)
        case("false bad argument #2 to 'debug.setlocal' (level out of range)", debug.setlocal, paused, 3, 1, 1)

        -- print goes through the global tostring.
        local logged = {}
        local function listen(text) logged[#logged + 1] = text end
        Engine.Log.onMessage:Add(listen)
        tostring = function(value) return "<" .. plain(value) .. ">" end
        print(1, "a", nil)
        tostring = function() return 2 end
        print(true)
        tostring = function() return {} end
        case("false 'tostring' must return a string to 'print'", print, 1)
        tostring = nil
        case("false attempt to call a nil value", print, 1)
        tostring = plain
        Engine.Log.onMessage:Remove(listen)
        case("true <1>\t<a>\t<nil>|2", table.concat, logged, "|")

        -- require's searcher of Lua files holds its package table and says what Lua says.
        local file = os.tmpname()
        local out = io.open(file .. ".lua", "w")
        out:write("return 'found', ...")
        out:close()
        local package, searchpath = package, package.searchpath
        package.path = {}
        case("false 'package.path' must be a string", require, "x")
        package.path, package.searchpath = (file:gsub("[^/]*$", "?.lua")), nil
        case("true found", require, file:match("[^/]*$"))
        package.searchpath, _G.package = searchpath, nil
        package.loaded[file:match("[^/]*$")] = nil
        case("true found", require, file:match("[^/]*$"))
        _G.package = package
        out = io.open(file .. ".lua", "w")
        out:write("return +")
        out:close()
        package.loaded[file:match("[^/]*$")] = nil
        case(("false error loading module '%s' from file '%s.lua':\n\t%s.lua:1: unexpected symbol near '+'"):format(
                 file:match("[^/]*$"), file, file), require, file:match("[^/]*$"))
        os.remove(file .. ".lua")
        os.remove(file)

        -- The guarded functions name themselves in their errors.
        case("false bad argument #1 to 'loadfile' (string expected, got table)", loadfile, {})
        case("false bad argument #2 to 'loadfile' (string expected, got table)", loadfile, nil, {})
        case("false bad argument #1 to 'load' (function expected, got table)", load, {})
        case("false bad argument #3 to 'load' (string expected, got table)", load, "return 1", "n", {})
        case("true nil attempt to load a text chunk (mode is 'b')", load, "return 1", "n", "b")
        case("false bad argument #1 to 'dofile' (string expected, got table)", dofile, {})
        case("false bad argument #2 to 'debug.getupvalue' (number expected, got no value)", debug.getupvalue, {})
        case("false bad argument #2 to 'debug.getupvalue' (number has no integer representation)",
             debug.getupvalue, print, 1.5)
        case("false bad argument #1 to 'debug.setupvalue' (function expected, got table)", debug.setupvalue, {}, 1, 2)
        case("false bad argument #3 to 'debug.setupvalue' (value expected)", debug.setupvalue, print, 1)
        case("false bad argument #1 to 'debug.setuservalue' (userdata expected, got table)", debug.setuservalue, {})
        case("false bad argument #2 to 'debug.setuservalue' (value expected)", debug.setuservalue, io.stdout)

        -- The guards refuse every C function, frame and userdata, Lua's own among them; an upvalue that a C function
        -- does not have is not written, as in Lua.
        case("false debug.setupvalue: a host function's upvalues are its own",
             debug.setupvalue, string.gmatch("a", "a"), 1, "")
        case("true", debug.setupvalue, print, 1, 2)
        case("false debug.setuservalue: a host value's is its own", debug.setuservalue, io.stdout, {})
        case("true false", function() return debug.getregistry() == debug.getregistry() end)

        -- No C library loads.
        case("true nil libc.so.6: this client loads no C libraries open", package.loadlib, "libc.so.6", "getpid")
        case("false bad argument #2 to 'package.loadlib' (string expected, got no value)",
             package.loadlib, "libc.so.6")
        package.path = ""
        case("false module 'lfs.x' not found:\n\tno field package.preload['lfs.x']" ..
             "\n\tno C library for module 'lfs.x': this client loads no C libraries" ..
             "\n\tno C library for module 'lfs': this client loads no C libraries", require, "lfs.x")

        for index, pair in ipairs(cases) do
            assert(pair[1] == pair[2], ("case %d gave %q, not %q"):format(index, pair[1], pair[2]))
        end
    )lua");
}

TEST_F(Binding, DisposalIsRefusedWhileFunctionsAreHeldAndSafeFromInside) {
    // Held by C++ as well, so the animal is still there after the runtime has been disposed of.
    const Ref<Zoo::Animal> cat = lua->globals()->Get<Ref<Zoo::Animal>>("cat");
    Check("\ncat.onCall = function() dispose(); cat.name = 'after' end");
    EXPECT_FALSE(lua->TryDispose());
    EXPECT_THAT(lua->HeldFunctions(), ElementsAre("test:2"));

    // The callback is stored in the runtime's own globals; a strong reference would have the
    // runtime hold itself, so it keeps a weak one.
    lua->globals()->Set("dispose", Callback<void()>([runtime = WeakRef<LuaRuntime>(lua)] { runtime->Dispose(); }));
    // The script disposes of the runtime that is running it and then goes on to its next
    // statement, so what that statement needs must last until the call returns.
    cat->Call("");
    EXPECT_EQ(cat->name, "after");
    EXPECT_TRUE(lua->isDisposed());
    EXPECT_TRUE(LuaRuntime::Current().IsEmpty());
    cat->Call("");
    EXPECT_THROW(lua->globals(), Error);
}

} // namespace
} // namespace Engine
