#pragma once

#include "engine/render/Picture.h"
#include "tests/support/PackedContent.h"

namespace Testing {

/// The source of "plate.prefab", a head HUD with a name and a green health bar.
inline PackedContent::Sources NamePlate() {
    const Engine::Bytes white = Engine::Picture{.width = 1, .height = 1, .pixels = {{255, 255, 255, 255}}}.EncodePng();
    return {{"plates/white.png", std::string(white.begin(), white.end())},
            {"plates/plate.prefab", R"({"rect": {"size": [120, 50]}, "scale": [0.01, 0.01, 0.01], "children": [
        {"name": "name", "rect": {"position": [0, 28], "size": [120, 36]},
         "components": {"XMeshText": {"text": "Wanderer", "fontSize": 24}}},
        {"name": "bar", "rect": {"size": [100, 20]}, "children": [
            {"name": "progress_img", "rect": {"size": [100, 20]},
             "components": {"XImage": {
                "sprite": "white.png", "color": "#00FF00", "type": "Filled", "fillMethod": "Horizontal"}}}]}]})"}};
}

/// Lua that gives the 3D head HUDs a canvas to hang in.
inline constexpr std::string_view kMakePlateCanvas = R"(
    local plates = Host.Engine.SceneObject("Plates")
    plates:AddComponent(Host.Engine.Canvas).renderMode = Host.Engine.CanvasMode.World
    Host.BigWorld.GMEntityManager.headHudContainer = plates.transform
    Host.BigWorld.GMEntityManager.defaultHUDBoneName = "talk_ui"
)";

} // namespace Testing
