#pragma once

#include "engine/content/BuiltinResources.h"
#include "engine/render/Screen.h"
#include "script/LuaEnvironment.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

namespace Testing {

/// The profiler's pages on an interface canvas, with the asset system and, for scripts, the helpers `wait(seconds)`,
/// `rows(list, column)` (the texts of a list's shown rows, in index order, joined by commas) and `sortBy(path)`.
class ProfilerPages : public WithLua<WithUi<WithAssets<RenderFixture>>> {
public:
    /// With the script host, whose runtime the scripts of the test then run in.
    explicit ProfilerPages(bool withScriptHost = false) {
        if (withScriptHost) Engine::SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>();
        UseAssets({{"props/Box.prefab", R"({"name": "Box"})"}});
        RunLua(R"(
            Engine = Host.Engine
            function wait(seconds)
                local till = Engine.Time.time + seconds
                repeat coroutine.yield() until Engine.Time.time >= till
            end
            function rows(list, column)
                local texts, items = {}, list:GetComponent(Host.XGUI.XListView).listItems
                for i = 0, items.Count - 1 do
                    local item = items[i]
                    texts[#texts + 1] = item and item.transform:Find(column):GetComponent(Engine.Text).text or "?"
                end
                return table.concat(texts, ",")
            end)");
    }

    /// The page's template made on the canvas, as the global `page` (its root transform).
    Ref<Engine::Transform> Open(const std::string& templateName) {
        const Ref<Engine::SceneObject> source = Engine::BuiltinResources::Load<Engine::SceneObject>(templateName);
        const Ref<Engine::Transform> page = source->Instantiate(canvas())->transform();
        SetGlobal("page", page);
        Step(3);
        return page;
    }
};

} // namespace Testing
