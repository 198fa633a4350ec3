#include "tests/support/LuaFixture.h"

namespace {

using XOptimizeUtilityTest = Testing::LuaFixture;

TEST_F(XOptimizeUtilityTest, FloatsShowWithoutExponentWhereADoubleCan) {
    RunLua(R"(
        local cases = {
            {123456789, "123456800"}, {1e8, "100000000"}, {0.5, "0.5"}, {-2.25, "-2.25"}, {1234567, "1234567"},
            {0.0001, "0.0001"}, {0.00001, "1E-05"}, {1e20, "1E+20"}, {-3e9, "-3000000000"}, {0, "0"},
            {1 / 3, "0.3333333"}, {math.huge, "Infinity"}, {-math.huge, "-Infinity"}, {0 / 0, "NaN"},
        }
        for _, case in ipairs(cases) do
            local text = Host.XOptimizeUtility.FloatToString(case[1])
            assert(text == case[2], tostring(case[1]) .. " gave " .. text)
        end
    )");
}

} // namespace
