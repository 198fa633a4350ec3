#pragma once

#include "engine/navigation/NavigationBaker.h"
#include "engine/navigation/NavigationMesh.h"
#include "engine/navigation/NavigationSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "script/LuaEnvironment.h"
#include "tests/avatar/entity/EntityAvatarFixture.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"

namespace Testing {

/// The script host, made before anything runs Lua, so that the fight driver and the tests share one runtime.
template <class Fixture> class WithScriptHost : public Fixture {
public:
    WithScriptHost() { Engine::SceneObject::Create("Scripts")->AddComponent<LuaEnvironment>(); }
};

/// The map-fight root and a main camera at (0, 6, -12) looking along +z. Scripts get `Fight` (the driver's
/// namespace), `Util` (its queues and clock), `Scene` (entities and agents), `Pro` (the root), `Engine`, `Vector3`, and
/// these functions:
///
///     frames(n), await(condition)  wait, in PlayLua
///     near(a, b [, tolerance])     asserts that two numbers agree
///     same(actual, expected)       asserts that two values are equal
///     awake()                      AwakeEntity and AwakeFight, once; gives the root
///     entity(type [, name])        a new live entity of that type, keyed by its name
template <class Fixture> class WithMapFight : public Fixture {
public:
    /// The top of AddFloor's ground.
    static constexpr float kFloorHeight = 1;

    WithMapFight() {
        const Ref<Engine::SceneObject> eye = Engine::SceneObject::Create("Camera");
        eye->set_tag("MainCamera");
        eye->transform()->set_position({0, 6, -12});
        eye->AddComponent<Engine::Camera>();
        this->RunLua(R"(
            Engine, Vector3 = Host.Engine, Host.Engine.Vector3
            Fight, Util, Scene = Host.RUdar.Fight, Host.RUdar.Fight.Util, Host.RUdar.Scene
            Pro = Host.RUdar.Mapfting.MapFtingPro
            function frames(n) for _ = 1, n do coroutine.yield() end end
            function await(condition)
                for _ = 1, 3000 do if condition() then return end coroutine.yield() end
                error("it did not happen", 2)
            end
            function near(a, b, tolerance)
                if not (math.abs(a - b) <= (tolerance or 1e-4)) then error(("%s, expected %s"):format(a, b), 2) end
            end
            function same(actual, expected)
                if actual ~= expected then error(("%s, expected %s"):format(actual, expected), 2) end
            end
            function awake()
                local pro = Pro.instance
                if not pro.entityParent then pro:AwakeEntity(); pro:AwakeFight() end
                return pro
            end
            local made = 0
            function entity(type, name)
                awake()
                made = made + 1
                name = name or ("fighter" .. made)
                local e = Scene.GameEntity(name)
                e:InitByLua(name, type, name)
                e:Live(true)
                return e
            end)");
    }

    Ref<Engine::BoxCollider> AddBox(const std::string& layer, Engine::Vector3 center, Engine::Vector3 size) {
        const Ref<Engine::SceneObject> box = Engine::SceneObject::Create(layer);
        box->set_layer(Engine::Layers::Find(layer));
        box->transform()->set_parent(m_Level->transform());
        box->transform()->set_position(center);
        const auto collider = box->AddComponent<Engine::BoxCollider>();
        collider->set_size(size);
        return collider;
    }
    /// A square of 400 around the origin, its top at kFloorHeight.
    Ref<Engine::BoxCollider> AddFloor() { return AddBox("Floor", {0, kFloorHeight - 0.5f, 0}, {400, 1, 400}); }
    void BakeNavigation() {
        Engine::NavigationBaker baker;
        baker.AddColliders(*m_Level, -1);
        m_Level->AddComponent<Engine::NavigationSurface>()->set_navigationMesh(
            New<Engine::NavigationMesh>(baker.Bake({.cellSize = 0.5f})));
    }

private:
    Ref<Engine::SceneObject> m_Level = Engine::SceneObject::Create("Level");
};

using MapFightFixture = WithMapFight<WithLua<WithScriptHost<EngineFixture>>>;

/// Fighters' art: the scene-entity avatar's test content, a skeleton "boxed_skl.prefab" with a box collider of
/// (2, 4, 2), one "capsuled_skl.prefab" with a capsule, a controller "fight.controller" whose states "idle" and "hit"
/// carry FightStandTT and whose slots "idle" and "hit" play clips of their own, the clips "clips/fighter_idle.anim" and
/// "clips/fighter_hit.anim", the packs "duo.asset" (both clips) and "solo.asset" (the idle clip only), and the plain
/// templates "hp_bar.prefab", "Ft_Text.prefab" and "duel_mirror.prefab", and an effect "hit_fx.prefab" with the
/// children "core", "_high", "_mid", "_low" and "_slow".
inline PackedContent::Sources FighterSources() {
    PackedContent::Sources files = EntityAvatarSources();
    files["boxed/boxed_skl.prefab"] =
        R"({"template": "hero_tpose.prefab", "components": {"BoxCollider": {"size": [2, 4, 2], "center": [0, 2, 0]}}})";
    files["capsuled/capsuled_skl.prefab"] = R"({"template": "hero_tpose.prefab",
        "components": {"CapsuleCollider": {"radius": 0.6, "height": 3, "center": [0, 1.5, 0]}}})";
    const char* swing =
        R"({"bones": {"Bip001/Bip001 L Thigh": {"rotation": [[0, 0, 0, 0], [0.5, 40, 0, 0], [1, 0, 0, 0]]}}})";
    files["fight/idle.anim"] = files["fight/hit.anim"] = swing;
    files["fight/fight.controller"] = R"({"parameters": {"cross": "bool", "next": "bool", "continue": "bool",
        "isRevive": "bool"}, "states": {
        "idle": {"clip": "idle.anim", "loop": true, "behaviours": ["FightStandTT"]},
        "hit": {"clip": "hit.anim", "loop": true, "behaviours": ["FightStandTT"]}}})";
    files["clips/fighter_idle.anim"] = files["clips/fighter_hit.anim"] = swing;
    files["packs/duo.asset"] = R"({"$type": "AnimationPack", "list": [
        {"key": "fighter_idle", "clip": "fighter_idle.anim"}, {"key": "fighter_hit", "clip": "fighter_hit.anim"}]})";
    files["bars/hp_bar.prefab"] = R"({"name": "hp_bar"})";
    files["bars/Ft_Text.prefab"] = R"({"name": "Ft_Text"})";
    files["mirror/duel_mirror.prefab"] = R"({"name": "duel_mirror"})";
    files["bars/head_bar.prefab"] = R"({"name": "head_bar", "rect": {"size": [200, 20]},
        "components": {"EntityHead": {"progress_img": "Fill", "progress_tween_img": "Trail",
                                      "progress_hit_img": "Fill/Marker"}},
        "children": [{"name": "Trail", "rect": {"size": [200, 20]}, "components": {"Image": {"type": "Filled"}}},
                     {"name": "Fill", "rect": {"size": [200, 20]}, "components": {"Image": {"type": "Filled"}},
                      "children": [{"name": "Marker", "rect": {"anchor": [0, 0.5], "size": [4, 20]},
                                    "components": {"Image": {}}}]}]})";
    files["bars/ft_damage.prefab"] = R"({"name": "ft_damage", "rect": {"size": [120, 40]},
        "components": {"Ft_Text": {}, "CanvasGroup": {}, "ClipPlayer": {"clip": "fighter_hit.anim"}},
        "children": [{"name": "Label", "rect": "stretch", "components": {"XGUI.XMeshText": {"text": "0", "color": "#E03020"}}}]})";
    files["looks/Custom_DissolveEffect.mat"] =
        R"({"shader": "X_Shader/D_Effect/Dissolve", "properties": {"_NoiseTex": "builtin:PerlinNoise.png"}})";
    files["looks/Custom_StoneEffect.mat"] = R"({"shader": "X_Shader/D_Effect/Stone"})";
    const char* glow = R"({"name": "glow_fx", "children": [
        {"name": "core", "scale": 0.5, "components": {"MeshFilter": {"sharedMesh": "Sphere.mesh"},
                                                     "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}},
        {"name": "_slow", "position": [-0.7, 0, 0], "scale": 0.3, "template": "fx_bit.prefab"},
        {"name": "_low", "position": [-0.35, 0.7, 0], "scale": 0.3, "template": "fx_bit.prefab"},
        {"name": "_mid", "position": [0.35, 0.7, 0], "scale": 0.3, "template": "fx_bit.prefab"},
        {"name": "_high", "position": [0.7, 0, 0], "scale": 0.3, "template": "fx_bit.prefab"}]})";
    files["fx/glow_fx.prefab"] = glow;
    files["fx/fx_bit.prefab"] = R"({"components": {"MeshFilter": {"sharedMesh": "Cube.mesh"},
        "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}})";
    files["fx/beam_fx.prefab"] = R"({"name": "beam_fx", "children": [{"name": "beam", "position": [0, 0, 0.5],
        "scale": [0.15, 0.15, 1], "components": {"MeshFilter": {"sharedMesh": "Cube.mesh"},
                                                 "MeshRenderer": {"sharedMaterials": ["Default.mat"]}}}]})";
    files["fx/hit_fx.prefab"] = R"({"name": "hit_fx", "children": [{"name": "core"}, {"name": "_high"},
        {"name": "_mid"}, {"name": "_low"}, {"name": "_slow"}]})";
    files["packs/solo.asset"] = R"({"$type": "AnimationPack", "list": [
        {"key": "fighter_idle", "clip": "fighter_idle.anim"}]})";
    return files;
}

/// The fight fixture over FighterSources.
class WithFighters : public WithAvatars<WithScriptHost<EngineFixture>> {
protected:
    WithFighters() : WithAvatars(FighterSources()) {}
};

using FighterFixture = WithMapFight<WithFighters>;

/// The same, drawn off screen.
class WithFightersOnScreen : public WithAvatars<WithScriptHost<WithScreen<EngineFixture>>> {
protected:
    WithFightersOnScreen() : WithAvatars(FighterSources()) {}
};

} // namespace Testing
