#pragma once

#include "engine/content/Templates.h"
#include "scene/XSInterfaceImpl.h"
#include "tests/support/WorldFixture.h"

namespace Testing {

/// A world whose camera survives scene loads, with the game interface installed. Scripts also get `XScene`, and in
/// PlayLua `open(name [, mode])`, which loads a scene, waits for it and gives its record.
template <class Fixture> class WithScenes : public Fixture {
public:
    WithScenes() {
        Engine::Camera::main()->sceneObject()->KeepAcrossScenes();
        XSInterface::gameInterface = New<XSInterfaceImpl>();
        this->RunLua(R"(
            XScene, camera = Host.XScene, Engine.Camera.main
            function open(name, mode, request)
                local done = false
                local function finish() done = true end
                XScene.onComplete:Add(finish);
                (request or XScene.LoadScene)(name, mode or 0)
                while not done do coroutine.yield() end
                XScene.onComplete:Remove(finish)
                return XScene.xScenes[name]
            end
        )");
    }

    /// A scene file whose root has these children and components.
    static std::string SceneOf(const std::string& children, const std::string& components = "") {
        return R"({"objects": [{"name": "XScene", "components": {)" + components + R"(}, "children": [)" + children +
               "]}]}";
    }

    static Ref<Engine::SceneObject> Make(const std::string& json) {
        return Engine::Templates::FromJson(json)->Instantiate();
    }
};

using SceneFixture = WithScenes<WorldFixture>;

} // namespace Testing
