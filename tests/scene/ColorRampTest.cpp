// The colour grading that scenes and scripts give the main camera, and the bloom control that stories add.

#include "engine/render/Picture.h"
#include "tests/scene/SceneFixture.h"

namespace {

using namespace Engine;
using ColorRampTest = Testing::SceneFixture;

// Encodes a picture of a single pixel and returns it as a string for the asset table. Building the
// string from two iterators keeps zero bytes, where a C string would end at the first.
std::string Png(Color32 color) {
    const Bytes bytes = Picture{.width = 1, .height = 1, .pixels = {color}}.EncodePng();
    return {bytes.begin(), bytes.end()};
}

TEST_F(ColorRampTest, AScenesRampReachesTheMainCameraAndASceneWithoutOneClearsIt) {
    // The ramp sits on a child of "Cameras" in one scene and is absent from the other, which is
    // what decides between setting and clearing the main camera's ramp.
    UseAssets({{"gradedart/Warm.png", Png({255, 128, 0, 255})},
               {"graded/Graded.scene", SceneOf(R"({"name": "Cameras", "children": [{"name": "Camera_ramp",
                           "components": {"XImageEffects.ColorCorrectionRamp": {"textureRamp": "Warm.png"}}}]})")},
               {"plain/Plain.scene", SceneOf(R"({"name": "Cameras"})")}});
    // The plain scene is opened second, so there is a ramp to clear. The last call comes a frame
    // after the camera's ramp component was destroyed and must get by without it.
    PlayLua(R"(
        local ramp = camera:AddComponent(Host.XImageEffects.ColorCorrectionRamp)
        local graded = open("Graded.scene")
        graded:InitCCRamp()
        assert(ramp.textureRamp ~= nil and ramp.textureRamp.name:find("Warm"))
        local plain = open("Plain.scene")
        plain:InitCCRamp()
        assert(ramp.textureRamp == nil)
        ramp:Destroy()
        coroutine.yield()
        plain:InitCCRamp()
    )");
}

TEST_F(ColorRampTest, AReplacementRampIsLoadedOnceAndGivenBackWithoutTakingOtherReferences) {
    UseAssets({{"ramps/Cold.png", Png({0, 64, 255, 255})}});
    // Giving the same name twice still takes one reference. The second component finds the picture
    // already loaded, gets it without waiting and raises the count to 2. Clearing the first name
    // gives back one, leaving 1. Neither the missing picture nor destroying the component
    // afterwards changes that, so no reference is returned twice and the other component keeps its
    // own.
    PlayLua(R"(
        local Cache = Host.AssetManagement.AssetCache
        local ramp = camera:AddComponent(Host.XImageEffects.ColorCorrectionRamp)
        local replace = camera:AddComponent(Host.CCRampReplace)
        coroutine.yield()
        replace.assetName = "Cold.png"
        replace.assetName = "Cold.png"
        while ramp.replaceTextureRamp == nil do coroutine.yield() end
        local count = function() return Cache.AllRawObjectNameMap["Cold.png"].m_ReferenceCount end
        assert(count() == 1)
        local elsewhere = Engine.SceneObject("Elsewhere")
        local otherRamp = elsewhere:AddComponent(Host.XImageEffects.ColorCorrectionRamp)
        local other = elsewhere:AddComponent(Host.CCRampReplace)
        coroutine.yield()
        other.assetName = "Cold.png"
        assert(otherRamp.replaceTextureRamp ~= nil and count() == 2)
        held = count()
        replace.replaceSaturation = 0.5
        assert(ramp.replaceSaturation == 0.5)

        replace.assetName = ""
        assert(ramp.replaceTextureRamp == nil)
        assert(count() == held - 1)
        replace.assetName = "Missing.png"
        for _ = 1, 5 do coroutine.yield() end
        assert(ramp.replaceTextureRamp == nil)
        replace:Destroy()
        coroutine.yield()
        assert(count() == held - 1)
    )");
    // Takes the message about the missing picture out of the log without requiring that it was
    // there.
    TakeError("Missing.png");
}

TEST_F(ColorRampTest, StoriesAddBloomQualityOnlyWhereThereIsNone) {
    // The object that already has the component keeps it as it was, with `isUI` unset, while the
    // bare one gets a new component with the flag passed in.
    PlayLua(R"(
        local game = Host.XSInterface.gameInterface
        local fresh, dressed = Engine.SceneObject("Fresh"), Engine.SceneObject("Dressed")
        dressed:AddComponent(Host.BloomQuality)
        game:SetBloomQuality(fresh, true)
        game:SetBloomQuality(dressed, true)
        assert(fresh:GetComponent(Host.BloomQuality).isUI and not dressed:GetComponent(Host.BloomQuality).isUI)
    )");
}

} // namespace
