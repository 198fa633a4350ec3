/*
 * Draws small scenes and compares single pixels with expected colours, so a test fails when the
 * picture is wrong, whatever the cause inside the engine. Next draws a new frame and samples it at
 * a point, while At samples the frame already drawn, so an At belongs to the Next or Step before
 * it. Steps within a test build on the state left by earlier ones and cannot be reordered freely.
 * Several skinned mesh tests draw unchanged frames before altering a bone, pose or material,
 * because they aim at records the renderer keeps between frames. The last test reads geometry
 * directly and draws nothing.
 */
#include "engine/base/Error.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatching.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/Stage.h"
#include "tests/support/LuaFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using Renderers = Stage;
using ScriptedRenderers = WithLua<Stage>;

/// Draws the way a canvas does.
class Panel : private DrawSource {
public:
    // Drawing starts last, once the geometry and material are in place, since a frame may ask for
    // the draw from then on. The draw holds the address of a member, so a panel has to stay where
    // it was built.
    Panel(const Rect& area, Color32 color, bool isOverlay) : m_IsOverlay(isOverlay) {
        m_Geometry.AddQuad(area, Rect(0, 0, 1, 1), color);
        draw.geometry = &m_Geometry;
        draw.material = Material::defaultSprite().get();
        StartDrawing();
    }

    DrawItem draw;

private:
    // The draw goes into one of the two lists, never both. It is added afresh whenever a list is
    // filled, which is how tests can change its fields between frames.
    void Submit(const RenderView&, DrawList& list) override {
        if (!m_IsOverlay) list.Add(draw);
    }
    void SubmitOverlay(DrawList& list) override {
        if (m_IsOverlay) list.Add(draw);
    }

    Geometry m_Geometry;
    bool m_IsOverlay;
};

// Without depth writes a nearer quad cannot hide a farther one drawn after it, so the colour on
// top tells which quad was drawn last.
Ref<Material> Unsorted(Color color, int queue) {
    const auto material = Stage::Unlit(color, queue);
    material->SetInt("_ZWrite", 0);
    return material;
}

/// Two pixels wide, one unit each.
Ref<Sprite> TwoPixels(Color32 left, Color32 right) {
    const auto texture = New<Texture2D>(Picture{2, 1, true, {left, right}});
    // Point filtering keeps the two colours from blending where they meet.
    texture->set_filterMode(FilterMode::Point);
    // At one pixel per unit with the pivot in the middle, the left pixel covers x from -1 to 0 and
    // the right one 0 to 1. Tests therefore sample at -0.5 and 0.5.
    return New<Sprite>(texture, Rect(0, 0, 2, 1), Vector2(0.5f, 0.5f), 1);
}

TEST_F(Renderers, LateDrawsGoBySortingOrderThenQueueThenDistance) {
    // Both quads share order and queue, so distance decides: the farther green at z = 1 is drawn
    // first and red at z = -1 covers it.
    const auto red = AddQuad(Unsorted(Color::red(), 3000), {0, 0, -1});
    const auto green = AddQuad(Unsorted(Color::green(), 3000), {0, 0, 1});
    EXPECT_TRUE(Near(Next(), kRed));
    // A higher queue now draws green last although it is farther away. Raising the order of red
    // afterwards beats that queue, which ranks order above queue.
    green->sharedMaterial()->set_renderQueue(3001);
    EXPECT_TRUE(Near(Next(), kGreen));
    red->sortingOrder = 1;
    EXPECT_TRUE(Near(Next(), kRed));

    Panel panel(Rect(-1, -1, 2, 2), kBlue, false);
    EXPECT_TRUE(Near(Next(), kRed));
    panel.draw.sortingOrder = 2;
    EXPECT_TRUE(Near(Next(), kBlue));
    red->sortingOrder = 9;
    // Order 9 would put red above the panel's 2, but queue 2500 moves it out of the late draws, so
    // the panel covers it.
    red->sharedMaterial()->set_renderQueue(2500);
    EXPECT_TRUE(Near(Next(), kBlue)) << "queues up to 2500 come first whatever their order";
}

TEST_F(Renderers, TheOverlayCoversCamerasAndObeysClipRectangleAndStencil) {
    AddQuad(Unlit(Color::red()), {0, 0, -9});
    Panel panel(Rect(0, 0, 64, 64), kGreen, true);
    // The clip rectangle keeps the right half of the 64 pixels, x from 32 to 64, so the point at
    // 0.5 is covered and the one at -0.5 still shows the camera's red quad.
    panel.draw.clipRect = Rect(32, 0, 32, 64);
    EXPECT_TRUE(Near(Next(0.5f), kGreen));
    EXPECT_TRUE(Near(At(-0.5f), kRed));

    Panel mask(Rect(0, 32, 64, 32), kBlue, true);
    // The mask must be drawn before the panel, whose stencil test reads what the mask wrote. It
    // marks the upper half with 1 and leaves the colours alone, so its blue must never appear.
    mask.draw.sortingOrder = -1;
    mask.draw.writesColor = false;
    mask.draw.stencil = {1, CompareFunction::Always, StencilOperation::Replace};
    panel.draw.stencil = {1, CompareFunction::Equal};
    // Green needs both the clip rectangle and the stencil. The lower right point fails the stencil
    // and the upper left one fails the clip, so both stay red.
    EXPECT_TRUE(Near(Next(0.5f, 0.5f), kGreen));
    EXPECT_TRUE(Near(At(0.5f, -0.5f), kRed));
    EXPECT_TRUE(Near(At(-0.5f, 0.5f), kRed));
}

TEST_F(Renderers, SpriteMasksActWithinTheirSortingRange) {
    const auto quad = AddQuad(Unlit(Color::red(), 3000));
    quad->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // With no mask in the scene nothing counts as inside one, so the quad is not drawn at all.
    EXPECT_TRUE(Near(Next(-0.5f), kBlack));

    const auto mask = SceneObject::Create("Mask")->AddComponent<SpriteMask>();
    // Only the left pixel masks; the empty right one lets its half count as outside.
    mask->sprite = TwoPixels(kWhite, Color32());
    mask->isCustomRangeActive = true;
    mask->backSortingOrder = -1;
    mask->frontSortingOrder = 50;
    const auto beyond = AddQuad(Unlit(Color::green(), 3000));
    beyond->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    // Order 51 lies just past the front of the range, so the mask does not act on this quad and it
    // stays hidden, even over the left half.
    beyond->sortingOrder = 51;
    EXPECT_TRUE(Near(Next(-0.5f), kRed));
    EXPECT_TRUE(Near(At(0.5f), kBlack));

    // Order 50 is the front limit itself and still belongs to the range. The quad now shows only
    // outside the mask: red remains on the left and green appears on the right.
    beyond->sortingOrder = 50;
    beyond->maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    EXPECT_TRUE(Near(Next(-0.5f), kRed));
    EXPECT_TRUE(Near(At(0.5f), kGreen));
}

TEST_F(Renderers, SpritesAreTintedAndFlipped) {
    const auto renderer = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    renderer->sprite = TwoPixels(kRed, kWhite);
    renderer->color = Color(1, 1, 0, 0.5f);
    // The white pixel times the tint gives yellow, and half alpha over black halves it: 255 * 0.5
    // is about 128. After the flip the red pixel lies here, and the tint leaves its red channel
    // only.
    EXPECT_TRUE(Near(Next(0.5f), {128, 128, 0}));
    renderer->flipX = true;
    EXPECT_TRUE(Near(Next(0.5f), {128, 0, 0}));
}

TEST_F(Renderers, ManySpritesEachDrawWhereTheirOwnTransformPutsThem) {
    constexpr int kCount = 200;
    const Ref<Sprite> white = TwoPixels(kWhite, kWhite);
    const Ref<Sprite> red = TwoPixels(kRed, kRed);
    for (int i = 0; i < kCount; ++i) {
        const auto renderer = SceneObject::Create("Sprite")->AddComponent<SpriteRenderer>();
        // The two ends of the run stand apart in colour and place, so a transform shifted by one
        // sprite, or shared by the whole run, would show.
        const bool isFirstOrLast = i == 0 || i == kCount - 1;
        renderer->sprite = isFirstOrLast ? red : white;
        renderer->flipY = true;
        renderer->transform()->set_position(i == 0            ? Vector3(2, 2, 0)
                                            : i == kCount - 1 ? Vector3(-2, 2, 0)
                                                              : Vector3(0, -2, 0));
    }
    EXPECT_TRUE(Near(Next(2, 2), kRed));
    EXPECT_TRUE(Near(At(-2, 2), kRed));
    EXPECT_TRUE(Near(At(0, -2), kWhite));
    // Flipping turns the picture over inside the sprite. If it mirrored the position too, the
    // white sprites at y = -2 would turn up here.
    EXPECT_TRUE(Near(At(0, 2), kBlack));
}

TEST_F(Renderers, SkinnedMeshesFollowTheirBonesAndSurviveMissingOnes) {
    const auto renderer = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    renderer->set_sharedMaterial(Unlit(Color::red()));
    // A renderer with a material but no mesh has to draw nothing rather than fail.
    EXPECT_TRUE(Near(Next(), kBlack));

    // The right edge of the quad belongs to the second bone, which rests at x = 1.
    renderer->sharedMesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    renderer->sharedMesh->SetBoneWeights({{{0}}, {{0}}, {{1}}, {{1}}});
    renderer->sharedMesh->set_bindposes({Matrix4x4::identity(), Matrix4x4::Translate({-1, 0, 0})});
    // No bones are set yet, so the vertices stay where the mesh has them. Applying the second bind
    // pose alone would move the right edge from 0.5 to -0.5, onto the left edge, and the centre
    // would be black.
    EXPECT_TRUE(Near(Next(), kRed));

    const auto hand = SceneObject::Create("Hand")->transform();
    hand->set_position({3, 0, 0});
    renderer->bones = {renderer->transform(), hand};
    // The right edge follows the hand: 0.5 - 1 + 3 = 2.5, which lies between the two samples. With
    // the hand at 4 it moves to 3.5.
    EXPECT_TRUE(Near(Next(2.3f), kRed));
    EXPECT_TRUE(Near(At(2.7f), kBlack));
    hand->set_position({4, 0, 0});
    EXPECT_TRUE(Near(Next(3.3f), kRed));

    hand->sceneObject()->DestroyImmediate();
    EXPECT_TRUE(Near(Next(2.3f), kBlack));
    // A destroyed bone and a list that is too short are treated alike: the right edge falls back
    // to its place on the mesh.
    renderer->bones.pop_back();
    EXPECT_TRUE(Near(Next(), kRed));
    // The vertices have not moved, but bounds around x = 50 lie out of view, so the mesh is culled
    // by its bounds alone.
    renderer->localBounds = Bounds({50, 0, 0}, Vector3::one());
    EXPECT_TRUE(Near(Next(), kBlack));
}

// A draw points at its mesh's own world matrix before it is computed, and the painter computes it as it draws: bones
// that are missing rest on it, so it must follow its object even while culling reads only the root bone.
TEST_F(Renderers, MissingBonesRestOnTheMeshAsItMoves) {
    const auto renderer = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    renderer->set_sharedMaterial(Unlit(Color::red()));
    renderer->sharedMesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    renderer->sharedMesh->SetBoneWeights({{{0}}, {{0}}, {{1}}, {{1}}});
    renderer->sharedMesh->set_bindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    const auto root = SceneObject::Create("Root")->transform();
    const auto hand = SceneObject::Create("Hand")->transform();
    renderer->bones = {root, hand};
    renderer->rootBone = root;
    EXPECT_TRUE(Near(Next(), kRed));

    hand->sceneObject()->DestroyImmediate();
    // The left edge stays on the root bone while the right edge, whose bone is gone, follows the
    // mesh to x + 0.5. For x = 3 the edge is at 3.5, between the samples at 2.3 and 3.7.
    for (const float x : {3.0f, 4.0f}) {
        renderer->transform()->set_position({x, 0, 0});
        EXPECT_TRUE(Near(Next(x - 0.7f), kRed));
        EXPECT_TRUE(Near(At(x + 0.7f), kBlack));
    }
}

// Culling reads the root bone's matrix from the rows made for drawing, so they must follow it from frame to frame.
TEST_F(Renderers, ASkinnedMeshIsCulledWhereItsRootBoneIs) {
    const auto renderer = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    renderer->set_sharedMaterial(Unlit(Color::red()));
    renderer->sharedMesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    // All vertices follow bone 1, the renderer's own transform, which never moves. Moving the root
    // therefore changes nothing but the bounds, and a black frame can only come from culling.
    renderer->sharedMesh->SetBoneWeights({{{1}}, {{1}}, {{1}}, {{1}}});
    renderer->sharedMesh->set_bindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    const auto root = SceneObject::Create("Root")->transform();
    renderer->bones = {root, renderer->transform()};
    renderer->rootBone = root;
    EXPECT_TRUE(Near(Next(), kRed));

    // The second round checks that culling follows the root again after the mesh has already been
    // hidden and shown once.
    for (int round = 0; round < 2; ++round) {
        root->set_position({50, 0, 0});
        EXPECT_TRUE(Near(Next(), kBlack));
        root->set_position({0, 0, 0});
        EXPECT_TRUE(Near(Next(), kRed));
    }
}

// A mesh of one bone keeps its record in the renderer, and one of more on the heap; both must see a bone written in
// place, new bind poses and new bones after frames in which nothing changed.
TEST_F(Renderers, ASkinnedMeshFollowsItsBonesAndBindPosesWhenTheyChangeInPlace) {
    const auto renderer = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    renderer->set_sharedMaterial(Unlit(Color::red()));
    const Ref<Mesh> mesh = renderer->sharedMesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    mesh->SetBoneWeights({{{0}}, {{0}}, {{0}}, {{0}}});
    mesh->set_bindposes({Matrix4x4::identity()});
    const auto Placed = [](const char* name, float x) {
        const auto bone = SceneObject::Create(name)->transform();
        bone->set_position({x, 0, 0});
        return bone;
    };
    renderer->bones = {Placed("Here", 0)};
    // An extra frame without changes lets the renderer settle on its kept record before the next
    // change has to be noticed.
    Step();
    EXPECT_TRUE(Near(Next(), kRed));

    renderer->bones[0] = Placed("Left", -3);
    EXPECT_TRUE(Near(Next(-3), kRed));
    EXPECT_TRUE(Near(At(0), kBlack));
    Step();

    // The bone still stands at -3, so the new pose puts the quad at -3 + 5 = 2.
    mesh->set_bindposes({Matrix4x4::Translate({5, 0, 0})});
    EXPECT_TRUE(Near(Next(2), kRed));
    EXPECT_TRUE(Near(At(-3), kBlack));
    Step();

    // The right edge moves to a second bone.
    mesh->SetBoneWeights({{{0}}, {{0}}, {{1}}, {{1}}});
    mesh->set_bindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    // The left edge lies at -3 - 0.5 = -3.5 and the right at 3 + 0.5 = 3.5, so the quad is
    // stretched over both red samples and ends before 3.8.
    renderer->bones.push_back(Placed("Right", 3));
    EXPECT_TRUE(Near(Next(-3.2f), kRed));
    EXPECT_TRUE(Near(At(3.2f), kRed));
    EXPECT_TRUE(Near(At(3.8f), kBlack));
    Step();

    // Both edges now share the bone at -3, so the quad shrinks back to its own width and leaves
    // the centre.
    renderer->bones[1] = renderer->bones[0];
    EXPECT_TRUE(Near(Next(-3), kRed));
    EXPECT_TRUE(Near(At(0), kBlack));
}

/// A quad of side 2 on a mesh of one bone, as a face or hair has: its record lies in the renderer.
Ref<SkinnedMeshRenderer> OneBoneQuad() {
    const auto renderer = SceneObject::Create("Skin")->AddComponent<SkinnedMeshRenderer>();
    renderer->sharedMesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    renderer->sharedMesh->SetBoneWeights({{{0}}, {{0}}, {{0}}, {{0}}});
    renderer->sharedMesh->set_bindposes({Matrix4x4::identity()});
    // The only bone is the renderer's own transform, so moving or scaling the object moves the
    // vertices with it.
    renderer->bones = {renderer->transform()};
    renderer->transform()->set_localScale(Vector3::one() * 2);
    return renderer;
}

// Culling keeps the first material, whether it is alive and its queue: every way of changing the materials, from C++ or
// Lua, and every copy of the renderer, must reach the next frame's draw.
TEST_F(ScriptedRenderers, ASkinnedMeshDrawsWithItsMaterialsAsTheyAreAfterEveryChange) {
    const auto renderer = OneBoneQuad();
    SetGlobal("skin", renderer);
    SetGlobal("red", Unlit(Color::red()));
    SetGlobal("green", Unlit(Color::green()));
    SetGlobal("blue", Unlit(Color::blue()));
    EXPECT_TRUE(Near(Next(), kBlack));

    // The entries run in order on one renderer, each starting from the materials the previous one
    // left, so inserting or moving an entry can change what a later one tests.
    const std::pair<std::function<void()>, Color32> changes[] = {
        {[&] { renderer->set_sharedMaterial(Unlit(Color::red())); }, kRed},
        {[&] { renderer->set_sharedMaterials({Unlit(Color::green())}); }, kGreen},
        {[&] { RunLua("skin.sharedMaterial = blue"); }, kBlue},
        // The second draws the mesh again.
        {[&] { RunLua("skin.sharedMaterials = {red, blue}"); }, kBlue},
        {[&] { RunLua("skin.sharedMaterials = {green}"); }, kGreen},
        {[&] { RunLua("skin.material = red"); }, kRed},
        {[&] { RunLua("skin.materials[1].color = Host.Engine.Color.blue"); }, kBlue},
        {[&] { RunLua("skin.sharedMaterials = {}"); }, kBlack},
        {[&] { RunLua("skin.sharedMaterials = {green}"); }, kGreen},
        {[&] { RunLua("skin.material.color = Host.Engine.Color.red"); }, kRed},
        {[&] { RunLua("skin.sharedMaterial:DestroyImmediate()"); }, kBlack},
        {[&] { RunLua("skin.sharedMaterial = blue"); }, kBlue},
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i].first();
        // The first frame has to notice the change, and the second has to keep it when nothing has
        // changed since.
        EXPECT_TRUE(Near(Next(), changes[i].second)) << "after change " << i;
        EXPECT_TRUE(Near(Next(), changes[i].second)) << "a frame after change " << i;
    }

    // A copy's materials are written by copying its stored fields.
    renderer->set_sharedMaterial(Unlit(Color::green()));
    renderer->material()->set_color(Color::red());
    EXPECT_TRUE(Near(Next(), kRed));
    // The bone of the original is its own transform. The copy shows at x = 3 only if its bone
    // refers to the copy's transform; otherwise its vertices would stay at 0 with the original.
    const Ref<SceneObject> copy = Instantiate(renderer->sceneObject());
    copy->transform()->set_position({3, 0, 0});
    EXPECT_TRUE(Near(Next(3), kRed));
    renderer->sceneObject()->DestroyImmediate();
    EXPECT_TRUE(Near(Next(3), kRed)) << "the copy has a material of its own";
    EXPECT_TRUE(Near(At(0), kBlack));
}

// Culling keeps the first material's queue until some material's queue may have changed.
TEST_F(Renderers, LateDrawsFollowEveryChangeOfTheirMaterialsQueues) {
    const auto Green = [] { return Custom("@queue 3001", "fragColor = vec4(0, 1, 0, 1);"); };
    // Made before the frames, since writing its queue is a change too.
    const Ref<Material> later = Unsorted(Color::green(), 3001);
    // Red is nearer and wins at equal queues. The first three changes lift green from 3000 to
    // 3001, above red; the last starts at 3001 and loses that queue with its shader, so red comes
    // out on top.
    const std::tuple<const char*, std::function<Ref<Material>()>, std::function<void(Material&)>, Color32> cases[] = {
        {"a queue written", [] { return Unsorted(Color::green(), 3000); }, [](Material& m) { m.set_renderQueue(3001); },
         kGreen},
        {"properties copied", [] { return Unsorted(Color::green(), 3000); },
         [&](Material& m) { m.CopyPropertiesFromMaterial(later); }, kGreen},
        {"another shader", [] { return Unsorted(Color::green(), 3000); },
         [&](Material& m) { m.set_shader(Green()->shader()); }, kGreen},
        {"its shader destroyed", Green, [](Material& m) { m.shader()->DestroyImmediate(); }, kRed},
    };
    for (const auto& [what, make, change, expected] : cases) {
        const auto red = AddQuad(Unsorted(Color::red(), 3000), {0, 0, -1});
        const auto green = AddQuad(make(), {0, 0, 1});
        Step();
        const Color32 before = Next();
        change(*green->sharedMaterial());
        // Without this check a case whose change has no effect on the picture would pass
        // unnoticed.
        EXPECT_FALSE(Near(before, expected)) << what;
        EXPECT_TRUE(Near(Next(), expected)) << what;
        // Both quads are removed at once, or they would cover those of the next case.
        red->sceneObject()->DestroyImmediate();
        green->sceneObject()->DestroyImmediate();
    }
}

// Culling looks for the root bone among the records of the bones found for drawing: a new root, or new bones around
// the same one, must move the bounds in the next frame.
TEST_F(ScriptedRenderers, ASkinnedMeshIsCulledWhereItsRootBoneIsAfterEveryChange) {
    const auto renderer = OneBoneQuad();
    renderer->set_sharedMaterial(Unlit(Color::red()));
    // Two bones are used, the second with no weight.
    renderer->sharedMesh->SetBoneWeights(std::vector<BoneWeight>(4, {.bones = {0, 1}}));
    renderer->sharedMesh->set_bindposes({Matrix4x4::identity(), Matrix4x4::identity()});
    const auto Placed = [](const char* name, float x) {
        const auto bone = SceneObject::Create(name)->transform();
        bone->set_position({x, 0, 0});
        return bone;
    };
    const auto here = Placed("Here", 0), far = Placed("Far", 50), other = Placed("Other", 0);
    renderer->bones = {here, far};
    SetGlobal("skin", renderer);
    SetGlobal("here", here);
    EXPECT_TRUE(Near(Next(), kRed));

    // The vertices stay on the first bone at 0 while the bounds move to 50, so black here and
    // below means culled, not moved away.
    renderer->rootBone = far;
    EXPECT_TRUE(Near(Next(), kBlack));
    RunLua("skin.rootBone = here");
    EXPECT_TRUE(Near(Next(), kRed));
    // The vertices follow the first bone, which stays; the root is now the second.
    renderer->bones = {other, here};
    EXPECT_TRUE(Near(Next(), kRed));
    here->set_position({50, 0, 0});
    EXPECT_TRUE(Near(Next(), kBlack));
    // The root still stands at 50, but with no record among the bones it is ignored and the bounds
    // return to the mesh itself, in view.
    renderer->bones[1] = far;
    EXPECT_TRUE(Near(Next(), kRed)) << "a root bone that is not among the bones counts as none";
    renderer->rootBone = far;
    EXPECT_TRUE(Near(Next(), kBlack));
    RunLua("skin.rootBone = nil");
    EXPECT_TRUE(Near(Next(), kRed));
}

TEST_F(Renderers, LinesTaperAndTrailsFade) {
    const auto line = SceneObject::Create("Line")->AddComponent<LineRenderer>();
    line->set_sharedMaterial(Unlit(Color::white()));
    line->SetPositions({{-4, 2, 0}, {4, 2, 0}});
    line->startWidth = 2;
    line->endWidth = 0;
    line->startColor = line->endColor = Color::red();
    // The width falls from 2 at x = -4 to 0 at x = 4. At -3 it is 1.75, reaching y = 2.875, above
    // the sample; at 2 it is 0.5, reaching only 2.25.
    EXPECT_TRUE(Near(Next(-3, 2.6f), kRed));
    EXPECT_TRUE(Near(At(2, 2.6f), kBlack));
    line->transform()->set_position({0, 1, 0});
    // The points now count from the object at y = 1, so the line runs at y = 3 and reaches 3.875
    // here. In world space it would end at 2.875 and miss the sample.
    line->useWorldSpace = false;
    EXPECT_TRUE(Near(Next(-3, 3.6f), kRed));
    // Index 2 is one past the two points; setting it must fail rather than lengthen the line.
    EXPECT_THROW(line->SetPosition(2, {}), Error);

    const auto trail = SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    // The trail grows from the places its object had in successive frames, so each move needs a
    // Step of its own.
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
        trail->transform()->set_position({x, -2, 0});
        Step();
    }
    EXPECT_TRUE(Near(At(-2, -2), kWhite));
    // Waiting 0.3 seconds exceeds the trail's time of 0.2, so all of its points have expired.
    StepSeconds(0.3);
    EXPECT_TRUE(Near(At(-2, -2), kBlack));
}

TEST_F(Renderers, ImmediateMeshesLastOneFrameEachWithItsOwnBlock) {
    const auto material = Unlit(Color::white());
    const auto block = New<MaterialPropertyBlock>();
    for (const auto& [x, color] : {std::pair(-2.0f, Color::red()), std::pair(2.0f, Color::green())}) {
        // One block is rewritten between the two calls. The first quad stays red only if each call
        // keeps the values of that moment.
        block->SetColor("_Color", color);
        Graphics::DrawMesh(Mesh::Primitive(PrimitiveShape::Quad), Matrix4x4::Translate({x, 0, 0}), material, 0, nullptr,
                           0, block);
    }
    EXPECT_TRUE(Near(Next(-2), kRed));
    EXPECT_TRUE(Near(At(2), kGreen));
    // Nothing was submitted again, so the next frame is empty.
    EXPECT_TRUE(Near(Next(2), kBlack));
}

TEST_F(Renderers, AProjectorDrawsOnReceiversOfItsLayers) {
    AddQuad(Unlit(Color::white()), {-1, 0, 0});
    const auto other = AddQuad(Unlit(Color::white()), {1, 0, 0});
    const auto projector = SceneObject::Create("Projector")->AddComponent<Projector>();
    projector->transform()->set_position({0, 0, -5});
    projector->orthographic = true;
    projector->orthographicSize = 2;
    // This blend multiplies the shader's colour by what is already there, so white receivers show
    // the projected coordinates directly. A size of 2 maps -2 to 2 onto 0 to 1: x = -1 gives 0.25,
    // about 64 of 255, and the expected 68 fits a sample slightly to its right.
    projector->material = Custom("uniform mat4 _Projector;\n@blend DstColor Zero",
                                 "fragColor = vec4((_Projector * vec4(vWorld, 1.0)).xy, 0.0, 1.0);");
    EXPECT_TRUE(Near(Next(-1), {68, 131, 0}));
    EXPECT_TRUE(Near(At(1), {195, 131, 0}));
    other->sceneObject()->set_layer(3);
    projector->ignoreLayers = 1 << 3;
    EXPECT_TRUE(Near(Next(1), kWhite));
}

TEST_F(Renderers, StaticBatchesShareDrawCallsAndKeepTheirLightmaps) {
    const auto root = SceneObject::CreateTemplate("Lighting");
    root->AddComponent<SceneLighting>()->lightmaps = {TwoPixels({128, 0, 0}, {0, 128, 0})->texture()};
    const auto first = root->Instantiate();
    const auto second = root->Instantiate();
    first->DestroyImmediate();
    // The slot of the destroyed first instance still counts, so the lightmap of the second stays
    // at index 1, which the quads below use.
    ASSERT_EQ(Lightmaps::count(), 2);

    std::vector<Ref<MeshRenderer>> quads;
    for (const float x : {-3.0f, 0.0f, 3.0f}) {
        quads.push_back(AddQuad(Material::defaultLit(), {x, 0, 0}));
        quads.back()->transform()->set_parent(second->transform());
        quads.back()->lightmapIndex = 1;
        // Each quad sees half of the lightmap's width: the one at x = 3 starts at 0.5 and gets the
        // green pixel, the others start at 0 and get the red one.
        quads.back()->lightmapScaleOffset = {0.5f, 1, x > 0 ? 0.5f : 0, 0};
    }
    // A negative scale mirrors the quad and reverses its winding, which combining has to allow for
    // or the quad would face away.
    quads[2]->transform()->set_localScale({-2, 2, 2});
    Step();
    const Picture apart = ScreenPicture();
    EXPECT_EQ(Graphics::drawCallCount(), 3);
    EXPECT_TRUE(Near(At(-3), kRed));
    EXPECT_TRUE(Near(At(3), kGreen));

    StaticBatching::Combine(second);
    Step();
    EXPECT_EQ(Graphics::drawCallCount(), 1);
    // Combining may change the number of draws, from three to one, but not a single pixel.
    EXPECT_TRUE(ScreenPicture().pixels == apart.pixels);

    // Members of a batch can still be switched off or moved one at a time.
    quads[1]->set_enabled(false);
    quads[0]->transform()->set_position({-3, 3, 0});
    EXPECT_TRUE(Near(Next(0), kBlack));
    EXPECT_TRUE(Near(At(-3, 3), kRed));
    second->DestroyImmediate();
    EXPECT_EQ(Lightmaps::count(), 0);
}

TEST_F(Renderers, DestroyedAssetsAreDrawnAround) {
    const auto quad = AddQuad(Custom("", "fragColor = vec4(1.0);"));
    // The mesh destroyed later is a copy, which leaves the quad handed out by Mesh::Primitive
    // whole.
    const auto mesh = quad->GetComponent<MeshFilter>()->sharedMesh = Instantiate(Mesh::Primitive(PrimitiveShape::Quad));
    EXPECT_TRUE(Near(Next(), kWhite));
    quad->sharedMaterial()->shader()->DestroyImmediate();
    // A material without its shader is drawn in magenta, while a missing material or mesh draws
    // nothing.
    EXPECT_TRUE(Near(Next(), {255, 0, 255}));
    quad->sharedMaterial()->DestroyImmediate();
    EXPECT_TRUE(Near(Next(), kBlack));
    quad->set_sharedMaterial(Unlit(Color::red()));
    mesh->DestroyImmediate();
    EXPECT_TRUE(Near(Next(), kBlack));
}

TEST_F(Renderers, EveryPrimitiveFacesOutwards) {
    // The loop relies on Capsule being the last shape; one added after it would not be checked.
    for (int shape = 0; shape <= int(PrimitiveShape::Capsule); ++shape) {
        const Geometry& geometry = Mesh::Primitive(PrimitiveShape(shape))->geometry();
        for (size_t i = 0; i < geometry.indices.size(); i += 3) {
            const auto corner = [&](size_t k) { return geometry.vertices[geometry.indices[i + k]]; };
            const Vector3 face =
                Vector3::Cross(corner(1).position - corner(0).position, corner(2).position - corner(0).position);
            // The corners (0, 0, 0), (0, 1, 0) and (1, 0, 0) give a face of (0, 0, -1), so the
            // normal has to point towards -z. The small tolerance lets triangles without area
            // pass, since their product is zero.
            ASSERT_GE(Vector3::Dot(face, corner(0).normal), -1e-6f) << "shape " << shape;
        }
    }
}

} // namespace
