/*
 * Follows a material's values from shader text to the pixel. The Shading tests draw quads to check
 * variants, the precedence of values, render state, passes, textures and broken GLSL. The
 * ShaderText test only parses and looks at error messages. The Materials tests use Lua to check
 * which values, keywords and copies a material or renderer keeps. Where one test draws several
 * frames, each builds on the state that the one before has left.
 */
#include "engine/base/BuiltinFiles.h"
#include "engine/content/BuiltinResources.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/Stage.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

namespace {

using Shading = Stage;
using Materials = LuaFixture;

// Finds each shader by the name in its text and by its path, which must lead to the same object,
// and then forces it to compile.
TEST_F(Shading, EveryBuiltInShaderCompiles) {
    for (const BuiltinFiles::Entry& file : BuiltinFiles::All()) {
        // The built-in files hold other kinds too, which have no shader name to look up.
        if (!file.path.ends_with(".shader")) continue;
        SCOPED_TRACE(file.path);
        // The name is read from the text, since Find knows shaders by their declared name and not
        // by their file.
        const Ref<Shader> shader = Shader::Find(ShaderSource::NameIn(file.bytes));
        ASSERT_TRUE(shader);
        EXPECT_EQ(shader, BuiltinResources::Load<Shader>(std::string(file.path)));
        EXPECT_NO_THROW(shader->Check());
    }
}

TEST_F(Shading, KeywordsAndDetailLevelsPickTheVariant) {
    // The levels are listed out of order on purpose. Without a limit the highest, 300, is picked,
    // and blue shows the level as a share of 300.
    const auto material = Custom("@levels 300 100 200", R"(
        fragColor = vec4(0.0, 0.0, float(DETAIL_LEVEL) / 300.0, 1.0);
        #ifdef _OWN
        fragColor.r = 1.0;
        #endif
        #if defined(_SHARED) && DETAIL_LEVEL > 100
        fragColor.g = 1.0;
        #endif)");
    AddQuad(material);
    EXPECT_TRUE(Near(Next(), kBlue));
    // One keyword belongs to the material and the other to all shaders. Both must reach the
    // variant, adding red and green to blue.
    material->EnableKeyword("_OWN");
    Shader::EnableKeyword("_SHARED");
    EXPECT_TRUE(Near(Next(), kWhite));
    material->DisableKeyword("_OWN");
    // The best level within 250 is 200: 200 / 300 of 255 is 170, and green stays because 200 is
    // above 100.
    material->shader()->set_maximumLOD(250);
    EXPECT_TRUE(Near(Next(), {0, 255, 170}));
    // No level fits under 50, so the lowest one, 100, is used. It gives 85 and is not above 100,
    // which drops green.
    material->shader()->set_maximumLOD(50);
    EXPECT_TRUE(Near(Next(), {0, 0, 85}));
}

TEST_F(Shading, ABlockOutranksTheMaterialWhichOutranksDefaultsAndGlobals) {
    const auto material = Custom("@property _Red float 0.2\nuniform float _Green; uniform int _Blue;",
                                 "fragColor = vec4(_Red, _Green, float(_Blue), 1.0);");
    const auto left = AddQuad(material, {-2, 0, 0});
    AddQuad(material, {2, 0, 0});
    // _Red is a declared property, so its default of 0.2 hides the global value and gives 51.
    // _Green is a bare uniform and takes the global 0.4, which is 102.
    Shader::globals()->SetFloat("_Red", 1);
    Shader::globals()->SetFloat("_Green", 0.4f);
    EXPECT_TRUE(Near(Next(-2), {51, 102, 0}));

    material->SetFloat("_Red", 0.6f);
    const auto block = New<MaterialPropertyBlock>();
    block->SetFloat("_Red", 1);
    block->SetInt("_Blue", 1);
    left->SetPropertyBlock(block);
    // Changing the block afterwards has no effect, since the renderer took over its values when it
    // was set. Red stays at 255.
    block->SetFloat("_Red", 0);
    EXPECT_TRUE(Near(Next(-2), {255, 102, 255}));
    // The right quad has no block and shows the material's 0.6, which is 153.
    EXPECT_TRUE(Near(At(2), {153, 102, 0}));

    left->SetPropertyBlock(nullptr);
    EXPECT_TRUE(Near(Next(-2), {153, 102, 0}));
}

TEST_F(Shading, MaterialPropertiesDriveBlendingCullingAndStencil) {
    AddQuad(Unlit(Color::blue()), {0, 0, 1});
    // Half transparent and in a later queue than the blue quad behind it. Until blending is set,
    // the alpha is ignored and red covers blue.
    const auto front = Unlit(Color(1, 0, 0, 0.5f), 3000);
    AddQuad(front);
    EXPECT_TRUE(Near(Next(), kRed));
    // With these factors the alpha of 0.5 mixes red and blue evenly.
    front->SetInt("_SrcBlend", 5);
    front->SetInt("_DstBlend", 10);
    EXPECT_TRUE(Near(Next(), {128, 0, 128}));
    // Hides the side facing the camera, so the blue behind appears. Setting it to 2 below brings
    // the quad back.
    front->SetInt("_Cull", 1);
    EXPECT_TRUE(Near(Next(), kBlue));

    front->SetInt("_Cull", 2);
    front->SetInt("_Stencil", 3);
    front->SetInt("_StencilComp", 3);
    // Marks the stencil between x 0 and 2 without leaving colour or depth. The front quad now
    // draws only where the mark is: mixed at 0.5 and absent at -0.5. At 1.5 there is only the
    // invisible mark, so the background stays.
    AddQuad(Custom("@stencil 3 Always Replace\n@colormask 0\n@zwrite off", "fragColor = vec4(1.0);"), {1, 0, -1});
    EXPECT_TRUE(Near(Next(0.5f), {128, 0, 128}));
    EXPECT_TRUE(Near(At(-0.5f), kBlue));
    EXPECT_TRUE(Near(At(1.5f), kBlack));
}

TEST_F(Shading, PassesShareTheirHeadAndDrawInOrder) {
    // The vertex stage and the blend mode stand before the first @pass and apply to both passes.
    // As they add up, red and green make yellow. If one pass were missing, only the other colour
    // would show.
    AddQuad(New<Material>(New<Shader>(R"(@shader Two
        @blend One One
        @vertex
        void main() { gl_Position = ClipPosition(); }
        @pass
        @fragment
        void main() { fragColor = vec4(1.0, 0.0, 0.0, 1.0); }
        @pass
        @fragment
        void main() { fragColor = vec4(0.0, 1.0, 0.0, 1.0); })")));
    EXPECT_TRUE(Near(Next(), {255, 255, 0}));
}

TEST_F(Shading, TexturesTileFollowApplyAndFallBackWhenDestroyed) {
    // The first pixel is the bottom left and rows go upwards, so red lies below blue.
    const auto texture = New<Texture2D>(Picture{2, 2, true, {kRed, kGreen, kBlue, kBlack}});
    texture->set_filterMode(FilterMode::Point);
    const auto material = Unlit(Color::white());
    material->set_mainTexture(texture);
    AddQuad(material);
    EXPECT_TRUE(Near(Next(-0.5f, -0.5f), kRed));
    EXPECT_TRUE(Near(At(-0.5f, 0.5f), kBlue));
    // Half the texture's width is one pixel here, which moves green to where red was.
    material->set_mainTextureOffset({0.5f, 0});
    EXPECT_TRUE(Near(Next(-0.5f, -0.5f), kGreen));
    // Changes the pixel that was green. The new colour is expected on screen after Apply.
    texture->SetPixel(1, 0, Color::blue());
    texture->Apply();
    EXPECT_TRUE(Near(Next(-0.5f, -0.5f), kBlue));
    // The material still refers to the destroyed texture and must draw with plain white instead.
    texture->DestroyImmediate();
    EXPECT_TRUE(Near(Next(-0.5f, -0.5f), kWhite));
}

TEST_F(Shading, BrokenGlslIsLoggedOnceWithItsLineAndDrawnInMagenta) {
    const auto material = Custom("", "fragColor = nothing;");
    AddQuad(material);
    // Two frames are drawn but exactly one message is expected, so the failure must not be logged
    // again each frame.
    Step(2);
    EXPECT_TRUE(Near(At(0), {255, 0, 255}));
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::AllOf(HasSubstr("Test/Custom"), HasSubstr("0:9"))));
    EXPECT_FALSE(material->shader()->isSupported());
    // The failed shader still throws on Check, although drawing with it only shows magenta.
    EXPECT_THROW(material->shader()->Check(), Error);
}

TEST(ShaderText, MistakesAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"@vertex\nx\n@fragment\nx", "no @shader line"},
        {"@shader A\n\n@blnd One One", "line 3: unknown directive @blnd"},
        {"@shader A\n@blend One", "needs more values"},
        {"@shader A\n@cull Sideways", "does not know \"Sideways\""},
        {"@shader A\n@property _A matrix", "not \"matrix\""},
        {"@shader A\n#include \"../Lit.shader\"", "there is no include"},
        {"@shader A\n@vertex\nx", "needs @vertex and @fragment"},
        {"@shader A\n@cull [_Side]\n@vertex\nx\n@fragment\nx", "[_Side] is not a declared property"},
    };
    for (const auto& [text, reason] : cases) {
        const std::string source = text;
        EXPECT_THAT([&] { ShaderSource::Parse(source); }, ThrowsMessage<Error>(HasSubstr(reason)));
    }
}

TEST_F(Materials, KeepValuesAndKeywordsAcrossShadersAndInterpolate) {
    // A value can be stored even if the current shader does not declare it. HasProperty asks the
    // shader while GetFloat reads the store, so _Exposure waits until the Sky shader declares it.
    // Changing the shader keeps values and keywords but resets the queue. A quarter of the way
    // from 3 to 1 is 2.5, and white towards blue gives 0.75 for red and green. Lerp writes into
    // its own start material here and must leave the other one unchanged.
    RunLua(R"(
        local E = Host.Engine
        local material = E.Material(E.Shader.Find("Engine/Lit"))
        assert(material:HasProperty("_Cutoff") and material:GetFloat("_Cutoff") == 0.5)
        material:SetFloat("_Exposure", 3)
        material:EnableKeyword("_MULTICOLOR")
        assert(not material:HasProperty("_Exposure") and material:GetFloat("_Unknown") == 0)

        material.renderQueue = 2999
        material.shader = E.Shader.Find("Engine/Sky")
        assert(material:HasProperty(E.Shader.PropertyToID("_Exposure")) and material:GetFloat("_Exposure") == 3)
        assert(material:IsKeywordEnabled("_MULTICOLOR") and material.renderQueue == 2000)

        local night = E.Material(material)
        night:SetFloat("_Exposure", 1)
        night:SetColor("_Tint", E.Color(0, 0, 1, 1))
        material:Lerp(material, night, 0.25)
        assert(material:GetFloat("_Exposure") == 2.5 and material:GetColor("_Tint") == E.Color(0.75, 0.75, 1, 1))
        assert(night:GetFloat("_Exposure") == 1 and E.Shader.Find("No/Such") == nil)
    )");
}

TEST_F(Materials, ARendererCopiesSharedOnesOnceAndDestroysItsCopies) {
    // Reading materials replaces the shared one by a copy that the renderer owns, and later reads
    // return that same copy. It is destroyed with its object, while the shared material lives on.
    // The instantiated twin keeps a living red material of its own. Property blocks are copied
    // both ways: clearing the block does not touch the renderer, and reading back replaces
    // everything in it, so _Other is 0 again.
    RunLua(R"(
        local E = Host.Engine
        local cube = E.MeshRenderer.CreatePrimitive(E.PrimitiveShape.Cube)
        local renderer = cube:GetComponent(E.Renderer)
        local shared = renderer.sharedMaterial
        local own = renderer.materials[1]
        assert(own ~= shared and renderer.material == own and renderer.sharedMaterials[1] == own)
        own.color = E.Color.red
        assert(shared.color == E.Color.white)

        renderer.sharedMaterial = shared
        renderer.materials = {own}
        assert(renderer.material == own, "a copy that is put back is still its own")

        local twin = cube:Instantiate():GetComponent(E.Renderer)
        cube:DestroyImmediate()
        assert(not Host.IsAlive(own) and Host.IsAlive(shared))
        assert(Host.IsAlive(twin.sharedMaterial) and twin.sharedMaterial.color == E.Color.red)

        local block = E.MaterialPropertyBlock()
        block:SetInt("_Count", 7)
        twin:SetPropertyBlock(block)
        block:Clear()
        block:SetFloat("_Other", 1)
        twin:GetPropertyBlock(block)
        assert(block:GetFloat("_Count") == 7 and block:GetFloat("_Other") == 0)
    )");
}

} // namespace
