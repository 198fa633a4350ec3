#pragma once

#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

namespace Testing {

/// Lua on a desktop phone that each test describes.
template <class Fixture> class WithPhone : public WithLua<Fixture> {
public:
    /// Writes "device.json", and gives the scripts `calls` (what reached the SDK, as "method(a,b)") and some helpers.
    void UsePhone(std::string_view profile) {
        Engine::Files::WriteText(this->dataFolder() + "/device.json", profile);
        this->RunLua(R"lua(
            Engine, Phone, Mobile, Data = Host.Engine, Host.Engine.DesktopPhone, Host.XMobileUtility, Host.GameSdkData
            calls = {}
            Phone.onCall = function(method, arguments)
                calls[#calls + 1] = method .. "(" .. table.concat(arguments, ",") .. ")"
            end
            function wait(frames) for _ = 1, frames do coroutine.yield() end end
            function await(condition) while not condition() do coroutine.yield() end return condition() end
            function expect(list, text)
                local actual = table.concat(list, " ")
                if actual ~= text then error("got '" .. actual .. "'", 2) end
            end
        )lua");
    }
};

using PhoneFixture = WithPhone<EngineFixture>;
using PhoneScreenFixture = WithPhone<RenderFixture>;

} // namespace Testing
