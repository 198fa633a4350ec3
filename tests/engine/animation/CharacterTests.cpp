// A skinned glTF character on its whole way: packed, loaded, driven by a script and drawn.

#include "engine/base/Encoding.h"
#include "engine/base/Json.h"
#include "engine/base/Quaternion.h"
#include "engine/content/Archive.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/PackedContent.h"
#include "tests/support/RenderFixture.h"

using namespace Engine;

namespace {

/// Collects the accessors of a glTF file, each in a buffer of its own.
class Accessors {
public:
    // Appends one array and returns its accessor index. The width is the number of values in an
    // element, so 54 floats with a width of 3 are 18 points.
    template <class T> int Add(const std::vector<T>& numbers, const char* type, size_t width) {
        const ByteView bytes(reinterpret_cast<const uint8_t*>(numbers.data()), numbers.size() * sizeof(T));
        // The three lists grow together, so one index serves for the buffer, its view and the
        // accessor.
        const int index = static_cast<int>(m_Accessors.size());
        m_Buffers.Add(Json::Object{{"byteLength", bytes.size()},
                                   {"uri", "data:application/octet-stream;base64," + Base64::Encode(bytes)}});
        m_Views.Add(Json::Object{{"buffer", index}, {"byteLength", bytes.size()}});
        // The glTF codes for float and unsigned byte. Anything that isn't float is labelled as
        // bytes, so no other number type may be passed in.
        m_Accessors.Add(Json::Object{{"bufferView", index},
                                     {"componentType", std::is_same_v<T, float> ? 5126 : 5121},
                                     {"count", numbers.size() / width},
                                     {"type", type}});
        return index;
    }

    // Whoever writes the JSON must refer to the accessors by the order in which they were added,
    // since the lists are put in only here.
    std::string Complete(Json gltf) const {
        gltf.Set("buffers", m_Buffers);
        gltf.Set("bufferViews", m_Views);
        gltf.Set("accessors", m_Accessors);
        return gltf.Dump();
    }

private:
    Json m_Buffers, m_Views, m_Accessors;
};

// Turns about the x axis become quaternions in the order x, y, z, w, which is how glTF stores
// rotations.
std::vector<float> Swing(std::initializer_list<float> angles) {
    std::vector<float> keys;
    for (const float degrees : angles) {
        const Quaternion turn = Quaternion::Euler(degrees, 0, 0);
        keys.insert(keys.end(), {turn.x, turn.y, turn.z, turn.w});
    }
    return keys;
}

/// A flat red figure in the plane x = 0: a trunk above the origin and two legs of length 1 below it. Idle holds the
/// legs together; the run holds them 60 degrees out for its first second.
std::string Figure() {
    std::vector<float> positions, weights;
    std::vector<uint8_t> joints;
    // One rectangle of two triangles for each bone: the trunk goes up from 0 to 1 and each leg
    // down from 0 to -1. Both legs have the same shape and differ only in the bone they follow.
    for (uint8_t bone = 0; bone < 3; ++bone) {
        const float half = bone == 0 ? 0.2f : 0.08f, end = bone == 0 ? 1 : -1;
        for (const auto& [y, z] :
             {std::pair{0.f, -half}, {end, -half}, {end, half}, {0, -half}, {end, half}, {0, half}}) {
            positions.insert(positions.end(), {0, y, z});
            joints.insert(joints.end(), {bone, 0, 0, 0});
            // A point hangs entirely on its one bone, so the legs turn as stiff pieces about the
            // origin.
            weights.insert(weights.end(), {1, 0, 0, 0});
        }
    }
    Accessors accessors;
    // The order of these calls fixes the numbers used in the JSON below: 0 to 2 for the mesh, 3
    // for the key times, 4 for idle, and 5 and 6 for the two legs of the run.
    accessors.Add(positions, "VEC3", 3);
    accessors.Add(joints, "VEC4", 4);
    accessors.Add(weights, "VEC4", 4);
    accessors.Add<float>({0, 1, 1.5f, 2}, "SCALAR", 1);
    // The two middle keys at 1 and 1.5 seconds make the later part of a clip differ from its first
    // second, on which the tests rely: idle leaves zero and the run swings its legs across.
    accessors.Add(Swing({0, 0, 5, 0}), "VEC4", 4);
    accessors.Add(Swing({60, 60, -60, 60}), "VEC4", 4);
    accessors.Add(Swing({-60, -60, 60, -60}), "VEC4", 4);
    return accessors.Complete(Json::Parse(R"({
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0, 3]}],
        "nodes": [{"name": "Hips", "children": [1, 2]}, {"name": "LegL"}, {"name": "LegR"},
                  {"name": "Skin", "mesh": 0, "skin": 0}],
        "skins": [{"joints": [0, 1, 2]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}, "material": 0}]}],
        "materials": [{"doubleSided": true, "pbrMetallicRoughness": {"baseColorFactor": [1, 0, 0, 1]},
                       "extensions": {"KHR_materials_unlit": {}}}],
        "animations": [
            {"name": "idle", "samplers": [{"input": 3, "output": 4}],
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}}]},
            {"name": "run", "samplers": [{"input": 3, "output": 5}, {"input": 3, "output": 6}],
             "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}},
                          {"sampler": 1, "target": {"node": 2, "path": "rotation"}}]}]})"));
}

/// The camera looks from the side, at 100 pixels to the unit, with the hips at (128, 128).
class Character : public Testing::WithLua<Testing::RenderFixture> {
protected:
    Character() {
        // The packed content is a member and therefore ready before this body runs. The script's
        // names are globals on purpose, so that later pieces of script in the tests can use them.
        SetGlobal("archive", m_Content.Open("hero.asset"));
        RunLua(R"(
            Engine = Host.Engine
            Engine.Screen.SetResolution(256, 256)
            camera = archive:Load("Side.prefab"):Instantiate():GetComponent(Engine.Camera)
            hero = archive:Load("Player.prefab"):Instantiate()
            animator = hero:GetComponent(Engine.Animator)
            function LegAngle() return math.floor(hero.transform:Find("Hips/LegL").localEulerAngles.x + 0.5) end)");
    }

    /// The multiples of 30 degrees from straight down at which the picture shows a foot.
    static std::vector<int> FeetOnScreen() {
        std::vector<int> feet;
        for (int degrees = -90; degrees <= 90; degrees += 30) {
            // The legs are 100 pixels long, so a point at 90 lies just inside the end of one. At
            // 30 degrees that is 45 pixels to the side and 78 down. Neighbouring points are about
            // 46 pixels apart, far more than the 16 pixels of a leg's width.
            const Vector3 foot = Quaternion::Euler(0, 0, static_cast<float>(degrees)) * Vector3(0, -90, 0);
            // The figure is pure red and the background has a red of only 32, so the limit of 200
            // separates them clearly.
            if (Testing::ScreenPixel(128 + static_cast<int>(foot.x), 128 + static_cast<int>(foot.y)).r > 200) {
                feet.push_back(degrees);
            }
        }
        return feet;
    }

private:
    // The idle and run clips are not listed as files; their names lead to the animations inside
    // Hero.gltf. Kick turns the left leg by 80 degrees in a second, so its angle also tells its
    // time. The comment behind its JSON has to be accepted by the reader.
    Testing::PackedContent m_Content{{
        {"hero/Hero.gltf", Figure()},
        {"hero/Kick.anim", R"({"bones": {"Hips/LegL": {"rotation": [[0, 0, 0, 0], [1, 80, 0, 0]]}}} // by hand)"},
        {"hero/Hero.controller", R"({
            "parameters": {"move": "int", "hit": "trigger"},
            "states": {
                "idle": {"clip": "Hero_idle.anim", "loop": true,
                         "transitions": [{"to": "run", "when": ["move == 1"], "duration": 0.4}]},
                "run": {"clip": "Hero_run.anim", "loop": true},
                "hurt": {"slot": "motion_1"}},
            "fromAnyState": [{"to": "hurt", "when": ["hit"]}]})"},
        {"hero/Hero_oc.overrideController", R"({"base": "Hero.controller", "overrides": {"motion_1": "Kick.anim"}})"},
        {"hero/Player.prefab",
         R"({"template": "Hero.gltf", "components": {"Animator": {"controller": "Hero.controller"}}})"},
        {"hero/Puppet.prefab", R"({
            "template": "Hero.gltf",
            "components": {"ClipPlayer": {"clip": "Kick.anim", "clips": ["Hero_run.anim"]},
                           "SpringBones": {"roots": ["Hips/LegR"], "gravity": [0, 0, 50]}},
            "edit": {"Hips/LegR": {"children": [{"name": "Foot", "position": [0, -1, 0]}]}},
            "children": [{"name": "Shoe", "components": {"ParentConstraint": {"isActive": true, "sources": [
                {"transform": "../Hips/LegR/Foot", "positionOffset": [1, 0, 0]}]}}}]})"},
        {"hero/Side.prefab", R"({"position": [-5, 0, 0], "rotation": [0, 90, 0], "components": {"Camera": {
            "orthographic": true, "orthographicSize": 1.28, "clearFlags": "SolidColor", "backgroundColor": "#204060"}}})"},
    }};
};

TEST_F(Character, CrossFadesFromIdleToRunOnScreen) {
    RunLua(R"(animator:SetInteger(Engine.Animator.Hash("move"), 1))");
    // This step only starts the fade, so the legs are still together.
    Step();
    Testing::SaveScreenshot("character-idle");
    EXPECT_EQ(FeetOnScreen(), std::vector({0}));
    // Ten steps are 0.2 of the fade's 0.4 seconds, which puts the legs halfway, at 30 degrees. Ten
    // more complete it.
    Step(10);
    Testing::SaveScreenshot("character-fading");
    EXPECT_EQ(FeetOnScreen(), std::vector({-30, 30}));
    Step(10);
    Testing::SaveScreenshot("character-running");
    EXPECT_EQ(FeetOnScreen(), std::vector({-60, 60}));
}

TEST_F(Character, UnseenItMaySkipItsPoseButNotItsStates) {
    // With an empty culling mask the camera sees nothing, so the animator may leave out the pose.
    RunLua(R"(animator.cullingMode = Engine.Animator.CullingMode.SkipPoseWhenUnseen
              camera.cullingMask = 0
              animator:SetInteger("move", 1))");
    Step(30);
    EXPECT_EQ(Eval<std::string>("animator.currentState"), "run");
    // The state has moved on to run, but the bone was not written and still shows its starting
    // angle.
    EXPECT_EQ(Eval<int>("LegAngle()"), 0);
    RunLua("camera.cullingMask = -1");
    Step(2);
    EXPECT_EQ(Eval<int>("LegAngle()"), 60);
}

TEST_F(Character, ScriptsOverrideClipsAndScrubARecording) {
    // Advancing by zero enters "hurt" before the recording starts, so recorded time and clip time
    // agree: 80 * 0.25 = 20. The same moment then shows 60 with the run clip in the slot, and 0
    // once the slot is empty. Unloading the archive takes the controller away, which the animator
    // must survive.
    RunLua(R"(
        local overrides = archive:Load("Hero_oc.overrideController")
        assert(overrides.name == "Hero_oc" and overrides.baseController == animator.controller)
        animator.controller = overrides
        animator:SetTrigger("hit")
        animator:Advance(0)
        animator:StartRecording(31)
        for _ = 1, 30 do animator:Advance(1 / 30) end
        animator:StopRecording()
        animator:StartPlayback()
        animator.playbackTime = 0.25
        animator:Advance(0)
        assert(LegAngle() == 20)

        local slots = overrides:GetOverrides()
        assert(slots[3].original.name == "motion_1" and slots[3].replacement.name == "Kick")
        overrides:ApplyOverrides({{original = slots[3].original, replacement = slots[2].original}})
        animator:Advance(0)
        assert(LegAngle() == 60)
        overrides:SetOverride("motion_1", nil)
        animator:Advance(0)
        assert(LegAngle() == 0)

        archive:Unload(true)
        animator:Advance(1)
        assert(not animator.isInitialized))");
    Step();
}

TEST_F(Character, ATemplateCarriesItsPlayerSpringsAndConstraints) {
    // Replaces the global hero, so LegAngle from here on measures the puppet, as it looks the name
    // up at each call.
    RunLua(R"(hero = archive:Load("Puppet.prefab"):Instantiate())");
    // Twenty-five steps are half a second of Kick, which gives 40 degrees.
    Step(25);
    // The sideways gravity must have pulled the foot away from z = 0, and the shoe has to follow
    // it exactly in the same frame. A quarter of the two-second run clip is 0.5 seconds, still
    // within the part that holds 60 degrees.
    RunLua(R"(
        assert(LegAngle() == 40)
        local foot, shoe = hero.transform:Find("Hips/LegR/Foot"), hero.transform:Find("Shoe")
        assert(foot.position.z > 0.2 and shoe.position == foot.position + Engine.Vector3(1, 0, 0))

        local player = hero:GetComponent(Engine.ClipPlayer)
        assert(#player.states == 2 and player:Play("Hero_run"))
        player:GetState("Hero_run").normalizedTime = 0.25
        player:Sample()
        assert(LegAngle() == 60))");
}

} // namespace
