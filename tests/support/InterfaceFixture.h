#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "engine/scene/SceneObject.h"
#include "render/XShader.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/UiFixture.h"
#include "ui/XGUIManager.h"

namespace Testing {

/// A PNG file whose cells of `cell` pixels each have one of these colours, row by row from the top left.
inline std::string Png(std::vector<Engine::Color32> colors, int columns = 1, int cell = 16) {
    const int rows = int(colors.size()) / columns;
    Engine::Picture picture{columns * cell, rows * cell};
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back(colors[(rows - 1 - y / cell) * columns + x / cell]);
    const Engine::Bytes file = picture.EncodePng();
    return {file.begin(), file.end()};
}

/// Assets, a canvas, fingers and Lua, with the built-in shaders at hand. Scripts get `Engine`, `XGUI` and
/// `wait(frames)`.
template <class Fixture> class WithInterface : public WithLua<WithUi<WithAssets<Fixture>>> {
public:
    WithInterface() {
        XShader::isInitSuccessful = true;
        this->RunLua(R"(
            Engine, XGUI = Host.Engine, Host.XGUI
            function wait(frames) for _ = 1, frames or 1 do coroutine.yield() end end
            function near(a, b) return math.abs(a - b) < 0.01 end)");
    }

    /// Builds a template on the canvas, makes its transform the global `root`, and lets it start.
    Ref<Engine::Transform> Show(const std::string& json) {
        const Ref<Engine::Transform> root = this->Build(json);
        this->SetGlobal("root", root);
        this->Step();
        return root;
    }

    /// Starts the shader registry and the interface root over a camera that clears to `background` and draws no
    /// world, and gives the root's main layer.
    Ref<Engine::Transform> OpenMainLayer(Engine::Color background = Engine::Color::black()) {
        Engine::SceneObject::Create("Shaders")->AddComponent<XShader>();
        const auto backdrop = Engine::SceneObject::Create("Backdrop")->AddComponent<Engine::Camera>();
        backdrop->clearFlags = Engine::CameraClearFlags::SolidColor;
        backdrop->backgroundColor = background;
        backdrop->cullingMask = 0;
        XGUIManager::Instance()->Initialize();
        this->Step(2);
        return XGUIManager::Instance()->LuaInitLayer(0, "Main", 0)->transform();
    }
};

using InterfaceFixture = WithInterface<EngineFixture>;

} // namespace Testing
