/*
 * Draws lines from after-camera hooks and checks where they land, what state they use and what
 * happens when a hook misuses the batch. A hook takes a pass, opens a batch, adds vertices in
 * pairs and closes it. The Liner component runs whatever function a test gives it inside that
 * hook. Pass, matrix and open batch belong to one hook call, which is why several tests look at
 * what the next hook finds.
 */
#include "engine/render/LineBatch.h"
#include "engine/render/CameraHook.h"
#include "engine/render/Graphics.h"
#include "tests/engine/render/Stage.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using Lines = WithLua<Stage>;

/// Half a pixel of the stage, so that a line runs through the middle of a row of pixels.
constexpr float kRow = 1.0f / 16;

// Notes the camera that is current at each call and then draws. The list tells a test how often
// and for which cameras the hook ran.
class Liner : public Behaviour {
public:
    std::function<void()> draw = [] {};
    std::vector<Ref<Camera>> cameras;

private:
    void OnAfterCamera() override {
        cameras.push_back(Camera::current());
        draw();
    }
};

Ref<Material> LineMaterial(Color color) {
    const auto material = New<Material>(Shader::Find("Engine/PlainColor"));
    material->set_color(color);
    return material;
}

/// A line across the stage at height y, in front of everything.
void Across(const Ref<Material>& material, float y, Color color = Color::white()) {
    // The pass comes first because Begin refuses to start without one. The colour is set before
    // the vertices that are to carry it.
    LineBatch::SetPass(material);
    LineBatch::Begin();
    LineBatch::SetColor(color);
    LineBatch::AddVertex({-5, y, -1});
    LineBatch::AddVertex({5, y, -1});
    LineBatch::End();
}

class SwapRedAndGreen : public ImageEffect {
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        // The material is made at the first use and kept for later frames. The order "grba" swaps
        // red and green and leaves blue as it is.
        if (!material)
            material =
                Testing::Stage::Custom("@property _MainTex texture black", "fragColor = texture(_MainTex, vUv).grba;");
        Graphics::Blit(source, destination, material);
    }
    Ref<Material> material;
};

TEST_F(Lines, AreDrawnOverTheSceneOfEachCameraThatRendersTheirLayerBeforeItsImageEffects) {
    AddQuad(Unlit(Color::blue()));
    const auto liner = SceneObject::Create("Liner")->AddComponent<Liner>();
    const Ref<Material> green = LineMaterial(Color::green());
    liner->draw = [&] {
        Across(green, kRow);
        Across(green, -2 + kRow, Color::red());
    };
    EXPECT_TRUE(Near(Next(0, kRow), kGreen));
    EXPECT_TRUE(Near(At(0, 0.5f), kBlue));
    // The vertex colour multiplies the material's: red times green is black.
    EXPECT_TRUE(Near(At(0, -2 + kRow), kBlack));
    // One camera has drawn one frame, so the hook ran exactly once.
    ASSERT_EQ(liner->cameras.size(), 1u);
    EXPECT_EQ(liner->cameras[0], camera);

    // The green line comes out red, so it was already in the picture when the image effect ran.
    camera->AddComponent<SwapRedAndGreen>();
    EXPECT_TRUE(Near(Next(0, kRow), kRed));

    // The camera no longer draws the liner's layer, so the hook is not called for it and only the
    // blue quad remains.
    liner->sceneObject()->set_layer(5);
    camera->cullingMask = ~(1 << 5);
    liner->cameras.clear();
    EXPECT_TRUE(Near(Next(0, kRow), {0, 0, 255}));
    EXPECT_TRUE(liner->cameras.empty());
}

TEST_F(Lines, TakeTheDrawingMatrixAndThePassesRenderState) {
    const auto liner = SceneObject::Create("Liner")->AddComponent<Liner>();
    const Ref<Material> white = LineMaterial(Color::white());
    std::vector<LineVertex> batch;
    liner->draw = [&] {
        EXPECT_EQ(LineBatch::matrix(), Matrix4x4::identity());
        LineBatch::SetPass(white);
        LineBatch::PushMatrix();
        // Later matrices apply to the vertex first. The point (-1, kRow / 2, -1) is doubled to
        // (-2, kRow, -2) and then lifted by 1 to (-2, 1 + kRow, -2).
        LineBatch::MultMatrix(Matrix4x4::Translate({0, 1, 0}));
        LineBatch::MultMatrix(Matrix4x4::Scale({2, 2, 2}));
        LineBatch::Begin();
        LineBatch::AddVertex({-1, kRow / 2, -1});
        LineBatch::AddVertex({1, kRow / 2, -1});
        LineBatch::AddVertex({3, 3, 3});
        LineBatch::End();
        LineBatch::PopMatrix();
        // Copied inside the hook, before the next batch replaces it.
        batch = LineBatch::lastBatch();
        // Half-transparent lines blend with what is below them.
        white->set_color(Color(1, 1, 1, 0.5f));
        Across(white, -1 + kRow);
        // Restored so that a further frame would start with an opaque line again.
        white->set_color(Color::white());
    };
    // The counter keeps running, so only the difference counts: one line from each of the two
    // batches.
    const int64_t before = LineBatch::linesDrawn();
    Step();
    // The odd last vertex has no partner and is left out.
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].position, Vector3(-2, 1 + kRow, -2));
    EXPECT_EQ(batch[1].position, Vector3(2, 1 + kRow, -2));
    EXPECT_EQ(LineBatch::linesDrawn() - before, 2);
    EXPECT_TRUE(Near(At(1, 1 + kRow), kWhite));
    // The first line ends at x 2, so nothing is drawn at 3.
    EXPECT_TRUE(Near(At(3, 1 + kRow), kBlack));
    // White at half strength over black gives 128, with some tolerance for the blending.
    EXPECT_TRUE(Near(At(0, -1 + kRow), {128, 128, 128}, 8));
}

TEST_F(Lines, ABatchLeftOpenIsDrawnAndAMatrixLeftPushedIsDroppedAfterTheHook) {
    const auto careless = SceneObject::Create("Careless")->AddComponent<Liner>();
    const auto next = SceneObject::Create("Next")->AddComponent<Liner>();
    const Ref<Material> white = LineMaterial(Color::white());
    // Neither End nor PopMatrix is called. The batch is still drawn once the hook returns, with
    // the matrix applied, so the line shows at 2 + kRow.
    careless->draw = [&] {
        LineBatch::SetPass(white);
        LineBatch::PushMatrix();
        LineBatch::MultMatrix(Matrix4x4::Translate({0, 2, 0}));
        LineBatch::Begin();
        LineBatch::AddVertex({-5, kRow, -1});
        LineBatch::AddVertex({5, kRow, -1});
    };
    bool sawIdentity = false;
    // Runs in another hook and must not see the matrix left behind.
    next->draw = [&] { sawIdentity = LineBatch::matrix() == Matrix4x4::identity(); };
    EXPECT_TRUE(Near(Next(0, 2 + kRow), kWhite));
    EXPECT_TRUE(sawIdentity);
    // Each of the two slips gets its own error, naming the hook and the object.
    EXPECT_TRUE(TakeError("OnAfterCamera on Careless left a line batch open"));
    EXPECT_TRUE(TakeError("OnAfterCamera on Careless left a matrix pushed"));
    // A pass is only for the hook that took it.
    careless->draw = [] {};
    next->draw = [] { LineBatch::Begin(); };
    Step();
    EXPECT_TRUE(TakeError("LineBatch.Begin needs a pass"));
}

TEST_F(Lines, ABatchHasABoundedNumberOfVertices) {
    const auto greedy = SceneObject::Create("Greedy")->AddComponent<Liner>();
    const Ref<Material> white = LineMaterial(Color::white());
    size_t added = 0;
    greedy->draw = [&] {
        LineBatch::SetPass(white);
        LineBatch::Begin();
        // Tries one vertex more than fits. The extra call throws before the counter is raised, so
        // it stops exactly at the limit.
        for (added = 0; added <= size_t(LineBatch::kMostVertices); ++added) LineBatch::AddVertex({0, 0, -1});
    };
    Step();
    EXPECT_EQ(added, size_t(LineBatch::kMostVertices));
    EXPECT_TRUE(TakeError("a batch holds at most 65536 vertices"));
    // The exception also leaves the batch open, which is reported as a second error.
    EXPECT_TRUE(TakeError("left a line batch open"));
}

TEST_F(Lines, OutsideAnAfterCameraHookEveryCallFailsWithItsName) {
    // The arguments are valid, so being outside the hook is the only thing that can fail.
    for (const char* call : {"SetPass(Host.Engine.Material(Host.Engine.Shader.Find('Engine/PlainColor')))",
                             "PushMatrix()", "PopMatrix()", "MultMatrix(Host.Engine.Matrix4x4.identity)", "Begin()",
                             "SetColor(Host.Engine.Color.red)", "AddVertex(Host.Engine.Vector3.zero)", "End()"}) {
        // Cuts the call at its bracket, so "PushMatrix()" gives "PushMatrix", the name the message
        // must contain.
        const std::string name = std::string(call).substr(0, std::string(call).find('('));
        EXPECT_NE(LuaError(std::string("Host.Engine.LineBatch.") + call)
                      .find("LineBatch." + name + " can only be called from an after-camera hook"),
                  std::string::npos)
            << call;
    }
}

} // namespace
