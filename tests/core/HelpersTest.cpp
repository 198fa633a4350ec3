/*
 * Exercises the helpers that scripts call on scene objects, values, files, cameras and tweens,
 * mostly through Lua chunks whose own asserts do the checking. The fixture builds a small tree
 * anew for each test, and the chunks reach it through Lua globals. C++ steps in where a chunk
 * needs a device, a folder or a hook. The camera hooks are static, so the test that sets them has
 * to clear them again.
 */
#include "core/AssetDefine.h"
#include "core/CoreHooks.h"
#include "core/XFileUtility.h"
#include "engine/base/Files.h"
#include "engine/host/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture2D.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::HasSubstr;

class Helpers : public Testing::LuaFixture {
protected:
    Helpers() {
        // The names are global so that later chunks can use them. `a` is made before `b`, and the
        // order expected of the walk relies on that; `leaf` sits under `a` to tell direct children
        // from deeper ones.
        RunLua(R"(
            Engine, Utility, Files = Host.Engine, Host.XUtility, Host.XFileUtility
            function node(name, parent)
                local made = Engine.SceneObject(name).transform
                made.parent = parent
                return made
            end
            root = node("root")
            a, b = node("a", root), node("b", root)
            leaf = node("leaf", a)
        )");
    }
};

// IteratorChild goes depth first and leaves out the root, while FindAllChilds(true) lists the root
// first. An empty path means the object itself, and a path that leads nowhere gives nil instead of
// an error.
TEST_F(Helpers, ScriptsFindWalkAndShowObjects) {
    // Layer numbers wrap at 32 in OpenMask and CloseMask. The unknown name sets bit 31, and the UI
    // layer plus 32 clears the UI bit, so bit 31 alone is left, which is -(1 << 31) as a signed
    // number. SetMask skips the unknown name.
    RunLua(R"(
        local seen = ""
        root:IteratorChild(function(child) seen = seen .. child.name .. " " end, true)
        assert(seen == "a leaf b " and #root:FindAllChilds(false) == 2 and root:FindAllChilds(true)[1] == root)

        local camera = leaf.sceneObject:TryGetComponent(Engine.Camera)
        assert(leaf:TryGetComponent("Camera") == camera and root:FindComponent(Engine.Camera, "a/leaf") == camera)
        assert(root:FindComponent(nil, "") == root and root:FindComponent(Engine.SceneObject, "b") == b.sceneObject)
        assert(root:FindComponent("Camera", "nowhere") == nil)

        root:SetActiveChild("a/leaf", false)
        a:SetLayer("UI", true)
        assert(not leaf.sceneObject.activeSelf and leaf.sceneObject.layer == Host.XDefine.s_UILayer and b.sceneObject.layer == 0)
        b.sceneObject:DestroyImmediate()
        b:SetActive(true)
        assert(b:IsNull())

        camera:SetMask{"UI", "no such layer"}
        assert(camera.cullingMask == 1 << Host.XDefine.s_UILayer)
        camera:OpenMask{"no such layer"}
        camera:CloseMask{Host.XDefine.s_UILayer + 32}
        assert(camera.cullingMask == -(1 << 31))
    )");
}

TEST_F(Helpers, ReparentingKeepsOrResetsTheLocalPose) {
    // SetParentEx keeps the local pose, so the world position follows the new parent: 10 + 2 * 1 =
    // 12, then 2 * 2 = 4 and 2 * 3 = 6. SetParentOEx resets the pose, and as `a` was never moved
    // the world values become zero and one.
    RunLua(R"(
        local V = Engine.Vector3
        b:LocalPositionEx(10, 0, 0); b:LocalScaleEx(2, 2, 2)
        leaf:LocalPositionEx(1, 2, 3); leaf:SetLocalRotation(0, 90, 0)
        leaf:SetParentEx(b)
        assert(V(leaf:GetPosition()) == V(12, 4, 6) and math.abs(select(2, leaf:GeteulerAngles()) - 90) < 0.001)
        leaf:SetParentOEx(a)
        assert(leaf.position == V.zero and leaf.lossyScale == V.one and leaf.eulerAngles == V.zero)
    )");
}

TEST_F(Helpers, ValuesAreFormattedAndPacked) {
    // The unit is chosen before rounding, so one byte short of a megabyte reads 1024.00 KB, and
    // megabytes are the largest unit. Packed colours hold alpha in the top byte, then red, green
    // and blue; a channel of 0.5 is 127.5, cut to 7F.
    const std::pair<const char*, const char*> cases[] = {
        {"Utility.FormatBytes(1023)", "1023 B"},
        {"Utility.FormatBytes(1536.9)", "1.50 KB"},
        {"Utility.FormatBytes(1048575)", "1024.00 KB"},
        {"Utility.FormatBytes(5 << 30)", "5120.00 MB"},
        {"('%X'):format(Utility.ColorToUint(Engine.Color(1, 0.5, 0, 1)))", "FFFF7F00"},
        {"Utility.UintToColor(0x80FF0000):ToHtmlRGBA()", "FF000080"},
        {"Host.MD5Utility.StringMd5('abc')", "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Eval<std::string>(expression), expected) << expression;
}

TEST_F(Helpers, TheAstcCheckNamesTheFirstFormatThatTheDeviceLacks) {
    // With no window made yet in this test, the answer is the first format of the range.
    EXPECT_EQ(Eval<int>("Utility.IsSupportsASTC()"), 48);
    const Window window({.headless = true, .width = 8, .height = 8});
    int expected = -1;
    // Counting down lets the lowest missing format win: if 50 and 55 were missing, 55 would be
    // stored first and then replaced by 50. With none missing, -1 stays.
    for (int format = 59; format >= 48; --format)
        if (!Graphics::SupportsTextureFormat(format)) expected = format;
    EXPECT_EQ(Eval<int>("Utility.IsSupportsASTC()"), expected);
}

TEST_F(Helpers, PackagedFilesAreReadAndFailuresAreTexts) {
    SetGlobal("data", dataFolder());
    SetGlobal("picture", New<Texture2D>(4, 2)->EncodeToPNG());
    // The second text is shorter than the first, so leftovers would show if the file were not cut.
    // The readers return a failure as their second result, which `why` picks out, whereas FileMd5
    // raises an error.
    RunLua(R"(
        Files.WriteText(data .. "/new/a.txt", "a long text")
        Files.WriteText(data .. "/new/a.txt", "短")
        Files.WriteBytes(data .. "/a b.png", picture)
        local text, problem = Files.ReadStreamingFile(data .. "/new/a.txt")
        assert(text == "短" and problem == "" and not Files.ExistResource(data .. "/none"))
        local sprite = Files.ReadStreamingImgEx("a b.png")
        assert(sprite.rect.width == 4 and sprite.pivot == Engine.Vector2.zero)

        local function why(_, problem) return problem end
        assert(why(Files.ReadStreamingImgEx(nil)) == "path is error")
        assert(why(Files.ReadStreamingImgEx("new/a.txt")):find("a.txt") and why(Files.ReadStreamingAssetBundleEx("none")) ~= "")
        assert(why(Files.ReadPersistentAssetBundle("x")) == "file not exist!  " .. Host.AssetManagement.AssetDefine.ExternalSDCardsPath .. "x")
    )");
    EXPECT_THAT(LuaError("Files.FileMd5(data .. '/none')"), HasSubstr("md5file() fail, error:"));
}

TEST_F(Helpers, CanvasesTweensAndSceneRaysAreReachedFromScripts) {
    // Static so that the hook's lambda can reach it without a capture. It is a bare pointer, so
    // the object made in the scene has to outlive the use of the hooks.
    static Camera* camera;
    camera = Eval<Ref<Camera>>("node('eye').sceneObject:AddComponent(Engine.Camera)").get();
    EXPECT_THAT(LuaError("Utility.ScreenPointToScene(0, 0, 0, {})"), HasSubstr("no interface camera"));
    CoreHooks::mainCamera = CoreHooks::guiCamera = []() -> Ref<Camera> { return camera; };
    // The box is one unit deep and centred at z = 10, so the ray from the middle of the screen
    // meets its near face at 9.5. The last loop yields frame by frame until the tween calls back;
    // without the yield no time would pass.
    PlayLua(R"(
        local wall = node("wall").sceneObject
        wall:AddComponent(Engine.BoxCollider).center = Engine.Vector3(0, 0, 10)
        local x, y = Engine.Screen.width / 2, Engine.Screen.height / 2
        local isHit, hit = Utility.ScreenPointToScene(x, y, 0, {"Default"})
        assert(isHit and math.abs(hit.point.z - 9.5) < 0.001 and not Utility.ScreenPointToScene(x, y, 0, {"UI"}))

        root.sceneObject:AddComponent(Engine.Canvas)
        a.sceneObject:AddCanvas(7)
        assert(a:GetComponent(Engine.Canvas).sortingOrder == 7 and a:GetComponent(Engine.Raycaster))

        local owner = {}
        b:TweenScale(Engine.Vector3.zero, 0.1):SetTweenOnComplete(owner, function(self) self.done = true end)
        repeat coroutine.yield() until owner.done
    )");
    // Left set, the hooks would hand later tests a pointer to a camera from this one.
    CoreHooks::mainCamera = CoreHooks::guiCamera = nullptr;
}

} // namespace
