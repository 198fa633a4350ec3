/*
 * Draws a small scene with one sun and reads pixels back to check where shadows fall, how dark
 * they are and what turns them off. The fixture sets up a wall, a caster and the sun; a test then
 * changes a light, a setting, a material or a camera and draws again through Next, Step or
 * CountBetween. A change shows in the picture after another frame, so pixels are read after one.
 */
#include "engine/render/CameraHook.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/Stage.h"
#include "tests/support/LuaFixture.h"

namespace Engine {
namespace {

using namespace Testing;

/// 0.4 of ambient light, without and with half a sun at 45 degrees.
constexpr Color32 kShaded(102, 102, 102);
// At 45 degrees the sun adds 0.5 * cos 45 = 0.354 to the ambient 0.4, and 0.754 * 255 is 192.
constexpr Color32 kSunny(192, 192, 192);

/// A white wall, and a square out of view on the left whose shadow covers -1 to 1 of it.
class Shadows : public WithLua<Stage> {
protected:
    Shadows() {
        // The members below are built before this body runs, so the wall exists by now with
        // AddQuad's side of 2 and grows to fill the view.
        wall->transform()->set_localScale(Vector3::one() * 40);
        // At 45 degrees light moves as far in x as in z: the caster's edges at x = -7 and -5, six
        // units before the wall, land at -1 and 1.
        sun->transform()->set_eulerAngles({0, 45, 0});
        sun->intensity = 0.5f;
        sun->shadows = LightShadows::Hard;
    }

    static Ref<Material> Surface(const std::string& shader = "Engine/Lit") {
        return New<Material>(Shader::Find(shader));
    }

    /// How many pixels of the next frame have a red channel strictly between the two values.
    int CountBetween(int darker, int brighter) {
        Step();
        return int(std::ranges::count_if(ScreenPicture().pixels,
                                         [=](Color32 pixel) { return pixel.r > darker && pixel.r < brighter; }));
    }

    Ref<MeshRenderer> wall = AddQuad(Surface());
    Ref<MeshRenderer> caster = AddQuad(Surface(), {-6, 0, -6});
    Ref<Light> sun = SceneObject::Create("Sun")->AddComponent<Light>();
};

TEST_F(Shadows, FallOnlyWhileTheLightAndTheQualitySettingsAsk) {
    EXPECT_TRUE(Near(Next(), kShaded));
    for (const float side : {-1.0f, 1.0f}) {
        EXPECT_TRUE(Near(At(0.7f * side, 0.7f * side), kShaded));
        EXPECT_TRUE(Near(At(1.3f * side), kSunny));
        EXPECT_TRUE(Near(At(0, 1.3f * side), kSunny));
    }
    // Half strength takes away half of the sun's share: 0.4 + 0.354 / 2 = 0.577, and times 255
    // that is 147.
    sun->shadowStrength = 0.5f;
    EXPECT_TRUE(Near(Next(), {147, 147, 147}));

    RunLua("Host.Engine.QualitySettings.shadows = Host.Engine.ShadowQuality.Disable");
    EXPECT_TRUE(Near(Next(), kSunny));
    QualitySettings::shadows = ShadowQuality::All;
    sun->shadows = LightShadows::None;
    EXPECT_TRUE(Near(Next(), kSunny));
    // The caster stands outside the view, so without a shadow pass the wall is the one thing
    // drawn.
    EXPECT_EQ(Graphics::drawCallCount(), 1);
}

TEST_F(Shadows, FadeOutTowardsTheShadowDistance) {
    // The wall is 10 away from the camera, 0.9 of this distance, where the shadow must have faded
    // to half.
    QualitySettings::shadowDistance = 10 / 0.9f;
    EXPECT_TRUE(Near(Next(), {147, 147, 147}));
    for (const float distance : {9.0f, 0.0f, -1.0f, std::nanf("")}) {
        QualitySettings::shadowDistance = distance;
        EXPECT_TRUE(Near(Next(), kSunny)) << distance;
    }
}

TEST_F(Shadows, EdgesAreFilteredWhenBothAgreeAndNarrowWithTheResolution) {
    const auto penumbra = [&] { return CountBetween(kShaded.r + 4, kSunny.r - 4); };
    // Zooming in gives about 21 pixels to a unit in place of 8, so a soft edge covers enough
    // pixels to compare.
    camera->orthographicSize = 1.5f;
    QualitySettings::shadowResolution = ShadowResolution::Low;
    EXPECT_EQ(penumbra(), 0);
    sun->shadows = LightShadows::Soft;
    const int coarse = penumbra();
    QualitySettings::shadowResolution = ShadowResolution::Medium;
    const int fine = penumbra();
    EXPECT_GT(fine, 0);
    EXPECT_GT(coarse, fine * 3 / 2);
    QualitySettings::shadows = ShadowQuality::HardOnly;
    EXPECT_EQ(penumbra(), 0);
    // The centre stays at pixel 32 under any zoom, so this point can still be read with the camera
    // at 1.5.
    EXPECT_TRUE(Near(At(0), kShaded));
}

TEST_F(Shadows, ASurfaceDoesNotShadowItselfAtAnyAngle) {
    caster->sceneObject()->SetActive(false);
    for (const float angle : {0, 30, 55, 75}) {
        sun->transform()->set_eulerAngles({angle, angle / 2, 20});
        sun->shadows = LightShadows::None;
        const int plain = Next().r;
        for (const LightShadows kind : {LightShadows::Hard, LightShadows::Soft}) {
            sun->shadows = kind;
            // Counts pixels at least two levels darker than without shadows; one level is left for
            // rounding, and -1 lets black count too.
            EXPECT_EQ(CountBetween(-1, plain - 1), 0) << angle;
        }
    }
}

TEST_F(Shadows, OnlyWhatIsSolidAndOnASeenLayerCasts) {
    // A fresh material for each call keeps one change from leaking into the next.
    const auto castsWith = [&](auto&& change) {
        caster->set_sharedMaterial(Surface());
        change(*caster->sharedMaterial());
        return bool(Near(Next(), kShaded));
    };
    EXPECT_FALSE(castsWith([](Material& material) { material.set_renderQueue(RenderQueue::kTransparent); }));
    EXPECT_FALSE(castsWith([](Material& material) { material.SetFloat("_ZWrite", 0); }));
    for (const float alpha : {0.2f, 0.8f}) {
        const auto cutOut = [=](Material& material) {
            material.EnableKeyword("_ALPHATEST_ON");
            material.set_color({1, 1, 1, alpha});
        };
        EXPECT_EQ(castsWith(cutOut), alpha > 0.5f);
    }
    // The caster still wears the cut-out material with alpha 0.8, which casts, so a lit centre
    // below is due to the mask. Mask 1 holds layer 0 alone, and going back to -1 tests one mask at
    // a time.
    caster->sceneObject()->set_layer(3);
    for (int* mask : {&camera->cullingMask, &sun->cullingMask}) {
        *mask = 1;
        EXPECT_TRUE(Near(Next(), kSunny));
        *mask = -1;
    }
}

TEST_F(Shadows, ASkinnedMeshCastsInItsPose) {
    caster->sceneObject()->SetActive(false);
    const auto skin = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    skin->set_sharedMaterial(Surface());
    skin->sharedMesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    skin->sharedMesh->SetBoneWeights({{{0}}, {{0}}, {{0}}, {{0}}});
    skin->sharedMesh->set_bindposes({Matrix4x4::identity()});
    skin->bones = {SceneObject::Create("Bone")->transform()};
    // The bone is two units higher than the usual caster, so the shadow must land around (0, 2)
    // and leave the centre lit.
    skin->bones[0]->set_position({-6, 2, -6});
    EXPECT_TRUE(Near(Next(0, 2), kShaded));
    EXPECT_TRUE(Near(At(0), kSunny));
    EXPECT_TRUE(skin->isVisible()) << "or its animation would stand still";
}

TEST_F(Shadows, EveryFamilyOfLitShadersReceivesUnlessItsRendererDeclines) {
    for (const std::string shader :
         {"Engine/Lit", "X_Shader/B_Scene/Light BlinnPhong", "X_Shader/C_Charactar/PBR/Standard"}) {
        wall->set_sharedMaterial(Surface(shader));
        wall->receiveShadows = true;
        const int shaded = Next().r;
        wall->receiveShadows = false;
        EXPECT_GT(Next().r, shaded + 50) << shader;
    }
}

TEST_F(Shadows, DoNotFallOnWhatAnotherLightShinesOn) {
    const auto lamp = SceneObject::Create("Lamp")->AddComponent<Light>();
    lamp->cullingMask = 1 << 3;
    wall->sceneObject()->set_layer(3);
    EXPECT_TRUE(Near(Next(), kWhite));
}

class WithoutShadows : public CameraHook {
    // Keeps the value it found for OnPostRender to put back, so a camera drawn later sees the
    // setting unchanged.
    void OnPreRender() override { m_Saved = std::exchange(QualitySettings::shadows, ShadowQuality::Disable); }
    void OnPostRender() override { QualitySettings::shadows = m_Saved; }

    ShadowQuality m_Saved = ShadowQuality::All;
};

TEST_F(Shadows, AHookTurnsThemOffForItsCameraAlone) {
    const Ref<Camera> other = AddCamera();
    other->sceneObject()->AddComponent<WithoutShadows>();
    // Both cameras look from the same place, so the picture that remains is that of the one drawn
    // last: here the main camera, and the hooked one once its depth is 1.
    other->depth = -1;
    EXPECT_TRUE(Near(Next(), kShaded));
    other->depth = 1;
    EXPECT_TRUE(Near(Next(), kSunny));
}

TEST_F(Shadows, LieOnTheGroundUnderAPerspectiveCameraFarFromTheOrigin) {
    const Vector3 place(900, 50, -700);
    Screen::SetResolution(640, 360);
    wall->transform()->SetPositionAndRotation(place, Quaternion::Euler(90, 0, 0));
    camera->orthographic = false;
    camera->transform()->set_position(place + Vector3(0, 5, -7));
    camera->transform()->LookAt(place);
    sun->transform()->set_eulerAngles({40, 110, 0});
    sun->shadows = LightShadows::Soft;
    const auto stand = [&](PrimitiveShape shape, Vector3 offset) {
        MeshRenderer::CreatePrimitive(shape)->transform()->set_position(place + offset);
    };
    stand(PrimitiveShape::Cube, {-4, 0.5f, 0});
    stand(PrimitiveShape::Capsule, {2, 1, 2});
    stand(PrimitiveShape::Cylinder, {-3, 1, 6});
    // Three units from the place back along the light, so its shadow falls on the centre of the
    // screen.
    stand(PrimitiveShape::Sphere, sun->transform()->forward() * -3);
    Step();
    SaveScreenshot("shadow-map");
    EXPECT_TRUE(Near(ScreenPixel(320, 180), kShaded));
    // Open ground nearer to the camera gets 0.4 + 0.5 * sin 40 = 0.721, about 184.
    EXPECT_GT(ScreenPixel(320, 100).r, 170);
}

} // namespace
} // namespace Engine
