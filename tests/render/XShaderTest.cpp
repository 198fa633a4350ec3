/*
 * Starts the shader registry against different sets of assets and checks what can be looked up
 * afterwards. Loading takes several frames, so each test lays out its assets, starts the registry
 * and then steps until it is ready or has logged a failure. Scripts and C++ look at the same
 * registry.
 */
#include "render/XShader.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "tests/support/AssetFixture.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;

namespace {

constexpr const char* kBlur = "X_Shader/P_PosEffect/FastBlur";
constexpr const char* kScene = "X_Shader/B_Scene/Light BlinnPhong";

// The queue of 1234 is a marker: a shader that reports it came from the test's archive and not
// from the built-in set.
std::string ShaderText(const std::string& name) {
    return "@shader " + name + R"(
@queue 1234
@vertex
void main() { gl_Position = ClipPosition(); }
@fragment
void main() { fragColor = vec4(1.0); }
)";
}

class XShaderTest : public Testing::WithLua<Testing::AssetFixture> {
protected:
    // The listener is added before the component exists, so a finish event cannot slip by
    // uncounted.
    void StartRegistry() {
        RunLua("calls = 0; Host.XShader.onShaderInitFinish:Add(function() calls = calls + 1 end)");
        SceneObject::Create("Shaders")->AddComponent<XShader>();
    }
    bool BecomesReady() {
        return StepUntil([] { return XShader::isInitSuccessful; });
    }
};

TEST_F(XShaderTest, AGameWithoutAShaderArchiveGetsTheBuiltInContent) {
    UseAssets({{"props/Box.prefab", "{}"}});
    EXPECT_FALSE(XShader::GetShader(kBlur));
    StartRegistry();
    ASSERT_TRUE(BecomesReady());
    // The same name is found as a material but not among the others, so the kinds are kept apart.
    // Empty, nil and unknown names give nothing and raise no error.
    RunLua(R"(
        assert(calls == 1 and Host.XShader.GetShader("X_Shader/P_PosEffect/FastBlur").passCount == 3)
        assert(Host.XShader.GetMaterial("FastShadowsProj") and not Host.XShader.GetOther("FastShadowsProj"))
        assert(not Host.XShader.GetShader("") and not Host.XShader.GetMaterial(nil) and not Host.XShader.GetTexture("No"))
    )");
    // The z part holds twice the running time, so 3 seconds give 6.
    EXPECT_FLOAT_EQ(Shader::globals()->GetVector("_XTime").z, 2 * Time::realtimeSinceStartup());
}

TEST_F(XShaderTest, TheArchiveOverridesBuiltInShadersAndStaysLoaded) {
    UseAssets({{"shaders/Default-Texture.shader", ShaderText("Marker")},
               {"shaders/Blur.shader", ShaderText(kBlur)},
               {"shaders/BlurAgain.shader", ShaderText(kBlur)},
               {"shaders/scene-lit-blinnphong.shader", ShaderText(kScene)},
               {"shaders/x_shader_b_scene_light blinnphong.mat", R"({"shader": "Engine/Lit"})"},
               {"shaders/Glass.mat", R"({"shader": "Blur.shader"})"},
               {"shaders/Notes.txt", "text"}});
    StartRegistry();
    ASSERT_TRUE(BecomesReady());
    // Two files declare the same shader name. Both carry queue 1234, so the checks below hold
    // whichever of them is kept.
    EXPECT_TRUE(TakeError("XShader::InitShaders() already exist ! name=X_Shader/P_PosEffect/FastBlur"));
    // A minute passes before the lookups, which gives anything that drops unused assets time to
    // act.
    StepSeconds(60);

    EXPECT_EQ(XShader::GetShader(kBlur)->renderQueue(), 1234);
    EXPECT_EQ(XShader::GetShader(kScene)->renderQueue(), 1234);
    // This name is not in the archive, so built-in shaders remain available beside the ones it
    // overrides.
    EXPECT_TRUE(XShader::GetShader("X_Shader/B_Scene/wate02"));
    EXPECT_TRUE(XShader::GetMaterial("Glass"));
    EXPECT_TRUE(XShader::GetOther("Notes"));
    EXPECT_FALSE(XShader::GetMaterial("x_shader_b_scene_light blinnphong"));
    EXPECT_FALSE(XShader::GetShader("x"));
}

TEST_F(XShaderTest, AnArchiveThatCannotLoadLeavesTheRegistryNotReady) {
    UseAssets({{"shaders/Default-Texture.shader", ShaderText("Marker")}});
    // Cuts the packed file to 30 bytes after it has been written and before the registry reads it,
    // so the archive is found but cannot be loaded.
    for (const auto& file : std::filesystem::recursive_directory_iterator(storageFolder())) {
        if (file.path().filename() == "shaders.asset") std::filesystem::resize_file(file.path(), 30);
    }
    StartRegistry();
    // Waits for the logged failure, since the ready flag that the other tests wait for is not
    // going to be set.
    EXPECT_TRUE(StepUntil([&] { return Logged("XShader::InitShaders  "); }));
    TakeErrors();
    EXPECT_FALSE(XShader::isInitSuccessful);
    EXPECT_EQ(Eval<int>("calls"), 0);
}

} // namespace
