/*
 * Checks what UI graphics generate and what reaches the screen: vertex positions, rebuild and draw
 * call counts, canvas placement and, in the second half, captured pixels. The early tests change
 * components, advance a frame and read the resulting mesh or counters. The pixel tests render
 * through a camera on a 320 by 240 screen and turn samples around its middle into letters. Changes
 * show up when a frame is stepped, so a check made before that would read the previous state.
 */
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/RectMask.h"
#include "engine/ui/graphics/Shadow.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;

namespace {

using Graphics = Testing::UiFixture;

// A 40 by 40 sprite with 10 pixel borders, which leaves a 20 by 20 centre. Each call creates its
// own texture, so an image using it cannot share a draw call with untextured ones.
Ref<Sprite> BorderedSprite() {
    return New<Sprite>(New<Texture2D>(40, 40), Rect(0, 0, 40, 40), Vector2(0.5f, 0.5f), 100, Vector4(10, 10, 10, 10));
}

// Tells whether a triangle contains the point. A negative z of the cross product puts the point to
// the right of an edge, so just clockwise triangles count, and a point exactly on an edge is not
// covered.
bool Covers(const MeshBuilder& mesh, Vector2 point) {
    const std::vector<Vertex> corners = mesh.GetTriangleList();
    const auto isRightOf = [&](size_t from, size_t to) {
        return Vector3::Cross(corners[to].position - corners[from].position, Vector3(point) - corners[from].position)
                   .z < 0;
    };
    for (size_t i = 0; i < corners.size(); i += 3)
        if (isRightOf(i, i + 1) && isRightOf(i + 1, i + 2) && isRightOf(i + 2, i)) return true;
    return false;
}

TEST_F(Graphics, AMeshIsRebuiltOnceForAllChangesOfAFrameAndNotForAMoveOrAFade) {
    const Ref<Image> image = Build(R"({"components": {"Image": {}}})")->GetComponent<Image>();
    // Counts the rebuilds of one frame as a difference, because the counter is shared by all
    // graphics and keeps growing.
    const auto rebuildsInAFrame = [&] {
        const int64_t before = Graphic::rebuildCount();
        Step();
        return Graphic::rebuildCount() - before;
    };
    EXPECT_EQ(rebuildsInAFrame(), 1);

    image->transform()->set_anchoredPosition({30, 30});
    // Setting the colour it already has must not mark the mesh as changed.
    image->set_color(image->color());
    // With time stopped, the fade still gets halfway in one frame: it runs on unscaled time, and
    // alpha 0.5 of a 0.04 second fade means a 0.02 second step.
    Time::set_timeScale(0);
    image->CrossFadeAlpha(0, 0.04f);
    EXPECT_EQ(rebuildsInAFrame(), 0);
    EXPECT_NEAR(image->tint().a, 0.5f, 0.01f);

    image->transform()->set_sizeDelta({10, 20});
    image->set_color(Color::red());
    // Size and colour change together but cost one rebuild.
    EXPECT_EQ(rebuildsInAFrame(), 1);
    // Vertex 1 is the top left corner. It is local, so the move to (30, 30) does not appear in it.
    EXPECT_EQ(image->mesh()->GetVertex(1).position, Vector3(-5, 10));
}

// Nine quads of four vertices give 36. They run up each column before the next, so vertex 24 opens
// the third column, at x = 100 - 10 = 90. The top and bottom borders need 20 but have 10, so they
// are halved to 5, while the texture coordinate stays at 30 / 40 = 0.75.
TEST_F(Graphics, ASlicedImageRunsByColumnAndShrinksBordersThatDoNotFit) {
    const Ref<Image> image =
        Build(R"({"rect": {"pivot": [0, 0], "size": [100, 10]}, "components": {"Image": {"type": "Sliced"}}})")
            ->GetComponent<Image>();
    image->set_sprite(BorderedSprite());
    Step();
    ASSERT_EQ(image->mesh()->vertexCount(), 36);
    EXPECT_EQ(image->mesh()->GetVertex(1).position, Vector3(0, 5));
    EXPECT_EQ(image->mesh()->GetVertex(24).position, Vector3(90, 0));
    EXPECT_EQ(image->mesh()->GetVertex(24).uv0, Vector2(0.75f, 0));
    EXPECT_EQ(image->mesh()->GetVertex(34).position, Vector3(100, 10));
}

// A width of 100 holds tiles of 40, 40 and 20, so three quads and 12 vertices. Vertex 10 is the
// top right corner of the last tile, cut at u = 20 / 40 = 0.5.
TEST_F(Graphics, TilesAreCutAtTheFarEdgeAndGrowRatherThanOverflowTheMesh) {
    const Ref<Image> image = Build(R"({"components": {"Image": {"type": "Tiled"}}})")->GetComponent<Image>();
    image->set_sprite(New<Sprite>(New<Texture2D>(40, 40)));
    image->SetNativeSize();
    image->transform()->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
    Step();
    ASSERT_EQ(image->mesh()->vertexCount(), 12);
    EXPECT_EQ(image->mesh()->GetVertex(10).uv0, Vector2(0.5f, 1));

    // At the sprite's own size this would take 25000 * 25000 tiles. The tiles must grow instead,
    // yet the mesh should still be finely divided rather than collapse to a few quads.
    image->transform()->set_sizeDelta({1e6f, 1e6f});
    Step();
    EXPECT_GT(image->mesh()->vertexCount(), 30000);
}

// Fills a quarter of a 100 by 100 square and tests one point on either side of the boundary. A
// Radial90 quarter is 22.5 degrees: from the lower left corner, clockwise from the vertical edge,
// (10, 90) lies at about 6 degrees and is filled, while (50, 90) lies at about 29 and is not.
// Radial180 covers 45 degrees and Radial360 one quadrant.
TEST_F(Graphics, FillsGrowFromTheirOrigin) {
    const struct {
        FillMethod method;
        int origin;
        bool clockwise;
        Vector2 inside, outside;
    } cases[] = {
        {FillMethod::Horizontal, 0, true, {20, 51}, {30, 51}}, {FillMethod::Vertical, 1, true, {51, 80}, {51, 70}},
        {FillMethod::Radial90, 0, true, {10, 90}, {50, 90}},   {FillMethod::Radial90, 2, false, {10, 90}, {10, 50}},
        {FillMethod::Radial180, 0, true, {5, 20}, {40, 90}},   {FillMethod::Radial180, 1, false, {10, 5}, {90, 40}},
        {FillMethod::Radial360, 0, true, {10, 20}, {10, 60}},  {FillMethod::Radial360, 1, true, {90, 20}, {40, 10}},
        {FillMethod::Radial360, 2, false, {20, 90}, {60, 90}},
    };
    for (const auto& each : cases) {
        // The offset from the start of the array is the case index, which identifies a failing
        // row.
        SCOPED_TRACE(&each - cases);
        ImageShape shape;
        shape.rect = {0, 0, 100, 100};
        const Ref<MeshBuilder> mesh = New<MeshBuilder>();
        ImageMesh::AddFilled(*mesh, shape, each.method, each.origin, each.clockwise, 0.25f);
        EXPECT_TRUE(Covers(*mesh, each.inside));
        EXPECT_FALSE(Covers(*mesh, each.outside));
    }
}

TEST_F(Graphics, EffectsRunInComponentOrderAndAFailingOneLeavesTheFrameAlone) {
    struct Faulty : MeshEffect {
        // Refers to a vertex that does not exist, so the resulting mesh is unusable and must be
        // rejected.
        void ModifyMesh(MeshBuilder& mesh) override { mesh.AddTriangle(0, 1, 999); }
    };
    const Ref<Transform> rect = Build(R"({"components": {"Image": {}, "Outline": {"effectColor": "#FF0000"},
                                                         "Shadow": {"effectColor": "#0000FF"}}})");
    rect->AddComponent<Faulty>();
    Step();
    const Ref<MeshBuilder> mesh = rect->GetComponent<Image>()->mesh();
    // Outline turns 4 vertices into 20 and Shadow doubles them to 40. The reverse order would also
    // give 40, so the colours settle it: the blue shadow copies come first, and the red outline
    // begins at vertex 20. The failing effect adds nothing.
    ASSERT_EQ(mesh->vertexCount(), 40);
    EXPECT_EQ(mesh->GetVertex(0).color, Color32(0, 0, 255));
    EXPECT_EQ(mesh->GetVertex(20).color, Color32(255, 0, 0));
    EXPECT_TRUE(TakeError("999"));
}

// The odd image's texture splits the sequence in three while it sits in the middle and in two once
// it is drawn last. When it cannot be seen, the others merge again.
TEST_F(Graphics, NeighboursShareADrawCallAndParkedOrClippedOnesDoNotPartThem) {
    const Ref<Transform> panel = Build(R"({"components": {"Image": {}, "RectMask": {}}, "children": [
        {"components": {"Image": {}}}, {"components": {"Image": {}}}, {"components": {"Image": {}}}]})");
    const Ref<Canvas> root = canvas()->GetComponent<Canvas>();
    const Ref<Image> odd = panel->GetChild(1)->GetComponent<Image>();
    std::vector<bool> culls;
    odd->onCullStateChanged.Add([&](bool culled) { culls.push_back(culled); });
    // The comma operator steps the frame first, so the count returned is that of the new frame.
    const auto batches = [&] { return Step(), root->batchCount(); };
    EXPECT_EQ(batches(), 1);
    odd->set_sprite(BorderedSprite());
    EXPECT_EQ(batches(), 3);
    odd->transform()->SetAsLastSibling();
    EXPECT_EQ(batches(), 2);
    // The mask reaches 50 from the middle and the image starts at 150, so it is clipped away
    // entirely and reports that it was culled.
    odd->transform()->set_anchoredPosition({200, 0});
    EXPECT_EQ(batches(), 1);
    // No longer masked, it is visible again at 200 and costs its own draw call.
    odd->set_maskable(false);
    EXPECT_EQ(batches(), 2);
    odd->transform()->set_anchoredPosition({-9999, -9999});
    EXPECT_EQ(batches(), 1);
    // Parking it far outside the canvas saves the draw call too, but does not count as a change of
    // the cull state.
    EXPECT_EQ(culls, std::vector({true, false}));
}

TEST_F(Graphics, ARootCanvasFollowsTheScreenAndItsCamera) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->transform()->SetPositionAndRotation({5, 6, 7}, Quaternion::Euler(10, 70, 0));
    const Ref<Canvas> root = Templates::FromJson(R"({"components": {"Canvas": {"renderMode": "Camera"},
        "CanvasScaler": {"scaleMode": "ScaleWithScreenSize", "matchWidthOrHeight": 1}}})")
                                 ->Instantiate()
                                 ->GetComponent<Canvas>();
    root->set_worldCamera(camera);
    Screen::SetResolution(2340, 1080);
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        Step();
        // Matching by height gives a scale of 1080 / 720 = 1.5, and 2340 / 1.5 = 1560 wide.
        EXPECT_EQ(root->transform()->rect().size(), Vector2(1560, 720));
        // Corner 2 is the top right one; it must land on the screen's top right corner in both
        // projections, although the camera is moved and turned.
        const Vector3 corner = camera->WorldToScreenPoint(root->transform()->GetWorldCorners()[2]);
        EXPECT_LT(Vector2::Distance(corner.xy(), {2340, 1080}), 0.1f);
        const uint32_t version = root->transform()->worldVersion();
        Step();
        // A still camera must not cause the canvas to be placed again, which would mark everything
        // below it as moved.
        EXPECT_EQ(root->transform()->worldVersion(), version);
    }
}

// Without a parent the canvas is a root and takes its rectangle from the screen. Once parented it
// must return to its own stretch: insets of 10 in 1280 by 720 leave 1260 by 700.
TEST_F(Graphics, AViewWithACanvasKeepsItsRectangleWhenItIsPlacedAfterBeingInstantiated) {
    const Ref<SceneObject> view =
        Templates::FromJson(R"({"rect": {"stretch": [10, 10, 10, 10]}, "components": {"Canvas": {}}})")->Instantiate();
    Step();
    view->transform()->SetParent(canvas(), false);
    Step();
    EXPECT_EQ(RectGeometry::BoundsIn(canvas(), view->transform()), Rect(-630, -350, 1260, 700));
}

/// Draws its rectangle in a second layer, after a first one that has a vertex and no triangles.
class LayeredGraphic : public Graphic {
protected:
    // No triangle uses the white vertex, so what shows comes from the added layer, which the base
    // class fills with the usual rectangle.
    void OnPopulateMesh(MeshBuilder& mesh) override {
        mesh.AddVertex(Vector3::zero(), Color32::white(), Vector2::zero());
        Graphic::OnPopulateMesh(AddLayer(nullptr));
    }
};

// The camera member exists before the constructor body sets it up. The black background makes
// blending easy to read, since half transparent green over it gives 0.5.
class CanvasPixels : public Testing::WithUi<Testing::RenderFixture> {
public:
    /// The colour that far from the middle of the screen in the next frame, as 'R', 'G', 'B', 'W' or '.' for black.
    std::string Colours(std::initializer_list<Vector2> offsets) {
        Step();
        const Ref<Texture2D> picture = Screen::Capture();
        std::string letters;
        for (const Vector2& offset : offsets) {
            const Color color =
                picture->GetPixel(Screen::width() / 2 + int(offset.x), Screen::height() / 2 + int(offset.y));
            // Red adds 1, green 2 and blue 4 to the index, so pure green picks "G" and all three
            // pick "W". A channel at 0.5 counts as dark, which is why the blending checks read the
            // pixel directly.
            letters += ".RGYBMCW"[(color.r > 0.7f) + 2 * (color.g > 0.7f) + 4 * (color.b > 0.7f)];
        }
        return letters;
    }

    CanvasPixels() {
        Screen::SetResolution(320, 240);
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
    }

    Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
};

TEST_F(CanvasPixels, SiblingsSortingOrdersGroupsAndLayersDecideWhatShowsInEveryMode) {
    const Ref<Transform> panel = Build(R"({"children": [
        {"components": {"Canvas": {}, "Image": {"color": "#FF0000"}}},
        {"components": {"CanvasGroup": {}}, "children": [{"components": {"Image": {"color": "#00FF00"}}}]}]})");
    const Ref<Canvas> root = canvas()->GetComponent<Canvas>();
    const Ref<Canvas> nested = panel->GetComponentInChildren<Canvas>();
    root->set_worldCamera(camera);
    for (const CanvasMode mode : {CanvasMode::Overlay, CanvasMode::Camera, CanvasMode::World}) {
        root->set_renderMode(mode);
        nested->set_overrideSorting(false);
        // The sorting order has to be ignored while overrideSorting is off, so the later green
        // sibling covers the red one. The probe at 55 lies outside both squares.
        nested->set_sortingOrder(5);
        EXPECT_EQ(Colours({{45, 45}, {55, 0}}), "G.");
        nested->set_overrideSorting(true);
        EXPECT_EQ(Colours({{0, 0}}), "R");
        // A disabled canvas draws nothing, so the red square disappears instead of joining its
        // parent.
        nested->set_enabled(false);
        EXPECT_EQ(Colours({{0, 0}}), "G");
        nested->set_enabled(true);
    }
    // The camera is limited to layer 0, so the nested canvas in layer 9 vanishes from it.
    nested->sceneObject()->set_layer(9);
    camera->cullingMask = 1;
    EXPECT_EQ(Colours({{0, 0}}), "G");

    panel->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    panel->GetChild(1)->GetComponent<CanvasGroup>()->set_alpha(0.5f);
    Step();
    // Nested groups multiply: 0.5 * 0.5 = 0.25 for green.
    EXPECT_NEAR(Screen::Capture()->GetPixel(160, 120).g, 0.25f, 0.02f);
    camera->cullingMask = -1;
    Step();
    // The camera sees layer 9 again, and the red canvas lies under the panel's group alone, hence
    // 0.5.
    EXPECT_NEAR(Screen::Capture()->GetPixel(160, 120).r, 0.5f, 0.02f);
}

TEST_F(CanvasPixels, ACanvasPutInAnotherLayerAfterStillFramesLeavesTheCamerasThatDoNotSeeIt) {
    Build(R"({"components": {"Image": {"color": "#00FF00"}}})");
    const Ref<Canvas> root = canvas()->GetComponent<Canvas>();
    root->set_worldCamera(camera);
    root->set_renderMode(CanvasMode::Camera);
    // Every layer except 9.
    camera->cullingMask = ~(1 << 9);
    // Lets the canvas come to rest first. The layer change must then take effect by itself, with
    // no other change to trigger an update.
    Step();
    Step();
    EXPECT_EQ(Colours({{0, 0}}), "G");
    canvas()->sceneObject()->set_layer(9);
    EXPECT_EQ(Colours({{0, 0}}), ".");
}

TEST_F(CanvasPixels, AGroupThatChangesAfterStillFramesChangesWhatShows) {
    const Ref<Transform> panel = Build(R"({"components": {"CanvasGroup": {}}, "children": [
        {"components": {"CanvasGroup": {}}, "children": [{"components": {"Image": {"color": "#00FF00"}}}]}]})");
    const Ref<CanvasGroup> outer = panel->GetComponent<CanvasGroup>();
    const Ref<CanvasGroup> inner = panel->GetChild(0)->GetComponent<CanvasGroup>();
    const auto green = [] { return Screen::Capture()->GetPixel(160, 120).g; };
    Step();
    Step();
    EXPECT_NEAR(green(), 1, 0.02f);
    inner->set_alpha(0.5f);
    Step();
    EXPECT_NEAR(green(), 0.5f, 0.02f);
    outer->set_alpha(0.5f);
    Step();
    EXPECT_NEAR(green(), 0.25f, 0.02f);
    inner->set_ignoreParentGroups(true);
    Step();
    // The inner group now ignores the outer one, leaving its own 0.5.
    EXPECT_NEAR(green(), 0.5f, 0.02f);
    inner->set_enabled(false);
    Step();
    // Also 0.5, but from the outer group: a disabled group contributes neither its alpha nor its
    // ignoreParentGroups.
    EXPECT_NEAR(green(), 0.5f, 0.02f);
    inner->set_enabled(true);
    inner->set_ignoreParentGroups(false);
    Step();
    EXPECT_NEAR(green(), 0.25f, 0.02f);
}

// The outer mask spans x from -50 to 50 and the inner one 0 to 100, so together they leave 0 to
// 50. Hence -2 and 52 are cut, and 52 above the middle is beyond both. The image is turned and
// much larger, so the edges seen are those of the masks.
TEST_F(CanvasPixels, RectMasksIntersectAndStopAtACanvasThatSortsItselfUnlessAssigned) {
    const Ref<Transform> outer = Build(R"({"components": {"RectMask": {}}, "children": [
        {"rect": {"position": [50, 0]}, "components": {"RectMask": {}}, "children": [
            {"rotation": [0, 0, 30], "rect": {"size": [900, 900]}, "components": {"Image": {"color": "#FF0000"}}}]}]})");
    const Ref<Image> image = outer->GetComponentInChildren<Image>();
    const std::initializer_list<Vector2> probes = {{-2, 0}, {2, 48}, {48, -48}, {52, 0}, {25, 52}};
    EXPECT_EQ(Colours(probes), ".RR..");
    // Sorting for itself takes the image out of both masks, so every probe turns red.
    image->AddComponent<Canvas>()->set_overrideSorting(true);
    EXPECT_EQ(Colours(probes), "RRRRR");
    // Assigns just the outer mask: the probe at -2, which the inner one used to cut, stays red.
    outer->GetComponent<RectMask>()->AddClippable(*image);
    EXPECT_EQ(Colours(probes), "RRR..");
    // At 110 wide the outer mask reaches 55 and lets in the probe at 52.
    outer->set_sizeDelta({110, 100});
    EXPECT_EQ(Colours(probes), "RRRR.");
}

TEST_F(CanvasPixels, MovedGraphicsAreDrawnWhereTheyGoAloneOrSharingADrawCall) {
    const Ref<Transform> panel = Build(R"({"children": [{"rect": {"position": [-100, 0], "size": [40, 40]}},
        {"rect": {"size": [40, 40]}}, {"rect": {"position": [0, -60], "size": [40, 40]}}]})");
    const Ref<Canvas> root = canvas()->GetComponent<Canvas>();
    panel->GetChild(0)->sceneObject()->AddComponent<Graphic>()->set_color(Color::red());
    // Its second layer joins the draw call of the red one.
    panel->GetChild(1)->sceneObject()->AddComponent<LayeredGraphic>()->set_color(Color::green());
    // Alone in a draw call of its own: its texture differs.
    panel->GetChild(2)->sceneObject()->AddComponent<RawImage>()->set_texture(Texture2D::whiteTexture());
    EXPECT_EQ(Colours({{-100, 0}, {0, 0}, {100, 0}, {0, -60}}), "RG.W");
    EXPECT_EQ(root->batchCount(), 2);
    // Moves the squares away and back in each mode. Probing the old places as well as the new ones
    // catches a graphic that is drawn from a stale position.
    for (const CanvasMode mode : {CanvasMode::Overlay, CanvasMode::Camera, CanvasMode::World}) {
        SCOPED_TRACE(int(mode));
        root->set_worldCamera(camera);
        root->set_renderMode(mode);
        panel->GetChild(1)->set_anchoredPosition({100, 0});
        panel->GetChild(2)->set_anchoredPosition({0, 60});
        EXPECT_EQ(Colours({{-100, 0}, {0, 0}, {100, 0}, {0, -60}, {0, 60}}), "R.G.W");
        panel->GetChild(1)->set_anchoredPosition({0, 0});
        panel->GetChild(2)->set_anchoredPosition({0, -60});
        EXPECT_EQ(Colours({{0, 0}, {100, 0}, {0, -60}, {0, 60}}), "G.W.");
    }
}

// The blue square turned by 45 degrees covers |x| + |y| below about 70.7. The nested mask is
// turned back upright and keeps its right half, and the red image fills the part above the middle.
// So (20, 20) is red, (-20, 20) and (20, -20) stay blue, and (45, 45), with a sum of 90, is empty.
// The green bar shows at -100 but ends with its own mask at -50, leaving (-30, 0) blue.
TEST_F(CanvasPixels, StencilMasksNestAndLeaveLaterSiblingsAlone) {
    Build(R"({"children": [
        {"rotation": [0, 0, 45], "components": {"Image": {"color": "#0000FF"}, "StencilMask": {}}, "children": [
            {"rotation": [0, 0, -45], "rect": {"pivot": [0, 0.5], "size": [200, 200]},
             "components": {"Image": {}, "StencilMask": {"showMaskGraphic": false}}, "children": [
                {"rect": {"pivot": [0.5, 0], "size": [900, 900]}, "components": {"Image": {"color": "#FF0000"}}}]}]},
        {"rect": {"position": [-100, 0]}, "components": {"Image": {}, "StencilMask": {"showMaskGraphic": false}},
         "children": [{"rect": {"size": [900, 10]}, "components": {"Image": {"color": "#00FF00"}}}]}]})");
    EXPECT_EQ(Colours({{20, 20}, {-20, 20}, {20, -20}, {45, 45}, {-100, 0}, {-30, 0}, {-100, 30}}), "RBB.GB.");
}

} // namespace
