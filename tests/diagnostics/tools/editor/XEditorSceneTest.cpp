/*
 * Tests the editor's stage, a shared scene object with a ground grid, named assist patches and a
 * camera rig, and separately the bar that is dragged along a skill track. Drawing is checked
 * through the vertices of the last line batch: a test sets a property, steps a frame so that the
 * lines are drawn, and then reads positions and colours. Mouse and touch input is queued in the
 * same way and takes effect with the steps. One last test looks at the picture itself, counting
 * pixels by colour.
 */
#include "diagnostics/tools/editor/XEditorScene.h"
#include "diagnostics/tools/editor/XEditorGridAssistLine.h"
#include "diagnostics/tools/editor/XEditorGroundGrid.h"
#include "diagnostics/tools/editor/XEditorSkillTrackDrag.h"
#include "engine/input/InputQueue.h"
#include "engine/render/LineBatch.h"
#include "engine/render/Screen.h"
#include "render/camera/MMOCamera.h"
#include "tests/support/LuaFixture.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/UiFixture.h"

using namespace Engine;
using namespace Testing;

namespace {

using EditorStage = WithLua<WithUi<RenderFixture>>;

TEST_F(EditorStage, IsBuiltOnFirstUseWithItsCameraRigGridAndAssistLines) {
    // The first read of Instance builds the stage and the second must return the same one. The
    // empty name gives nil and logs the error claimed below. Asking twice for "Skill" leaves one
    // child under the parent, so neither the repeat nor the empty name has made a line.
    RunLua(R"(
        local E = Host.Engine
        local stage = Host.XEditorScene.Instance
        assert(Host.XEditorScene.Instance == stage)
        local root = stage.transform
        for _, name in ipairs({"GridAssistLineParent", "GroundGrid", "CameraRoot", "FocusTarget"}) do
            assert(root:Find(name), name)
        end
        assert(not root:Find("GroundGrid").sceneObject.activeSelf)
        assert(stage.groundGridVisible == false and stage.groundGridSize == 0)
        local rig = root:Find("CameraRoot"):GetComponentInChildren(Host.MMOCamera)
        assert(rig.Target == root:Find("FocusTarget"))
        assert(root:Find("CameraRoot"):GetComponent(Host.XEditorCameraController))
        local camera = rig.mcamera
        assert(camera.clearFlags == E.CameraClearFlags.SolidColor)
        assert(camera.backgroundColor == E.Color(0.2, 0.2, 0.2, 1), tostring(camera.backgroundColor))
        assert(rig.ZoomRangeMax == 1000)

        stage.groundGridVisible, stage.groundGridSize = true, 7
        assert(stage.groundGridVisible and root:Find("GroundGrid"):GetComponent(Host.XEditorGroundGrid).size == 7)

        assert(stage:TryGetGridAssistLine("") == nil)
        local line = stage:TryGetGridAssistLine("Skill")
        assert(stage:TryGetGridAssistLine("Skill") == line)
        assert(line.transform.parent == root:Find("GridAssistLineParent"))
        assert(root:Find("GridAssistLineParent").childCount == 1)
    )");
    EXPECT_TRUE(TakeError("XEditorScene::SetGridAssistLine name IsNullOrEmpty"));
}

/// The lines of the last batch as pairs of points.
std::vector<std::pair<Vector3, Vector3>> LinesOfLastBatch() {
    const std::vector<LineVertex> batch = LineBatch::lastBatch();
    std::vector<std::pair<Vector3, Vector3>> lines;
    // Vertices 2k and 2k + 1 form a line. Writing i + 1 < size() keeps an empty batch out of the
    // loop, where size() - 1 would wrap round to a huge number.
    for (size_t i = 0; i + 1 < batch.size(); i += 2) lines.emplace_back(batch[i].position, batch[i + 1].position);
    return lines;
}

TEST_F(EditorStage, TheGroundGridHasSizeLinesEachWayAndTwoColouredAxes) {
    const Ref<XEditorScene> stage = XEditorScene::Instance();
    stage->set_groundGridVisible(true);
    stage->set_groundGridSize(4);
    Step();
    const auto four = LinesOfLastBatch();
    // Four lines along x, four along z and the two axes.
    ASSERT_EQ(four.size(), 10u);
    // The offsets run from -2 to 1, so with an even size the far side, at 2, has no line of its
    // own.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(four[size_t(i)], std::pair(Vector3(-2, 0, float(i - 2)), Vector3(2, 0, float(i - 2))));
        EXPECT_EQ(four[size_t(4 + i)], std::pair(Vector3(float(i - 2), 0, -2), Vector3(float(i - 2), 0, 2)));
    }
    const std::vector<LineVertex> batch = LineBatch::lastBatch();
    EXPECT_EQ(batch[0].color, Color::black());
    // Two vertices a line put the ninth line, the first axis, at vertex 16 and the second axis at
    // 18.
    EXPECT_EQ(batch[16].color, Color::red());
    EXPECT_EQ(batch[18].color, Color::blue());

    stage->set_groundGridSize(5);
    stage->transform()->set_position({10, 0, 0});
    Step();
    const auto five = LinesOfLastBatch();
    ASSERT_EQ(five.size(), 12u);
    EXPECT_EQ(five[4], std::pair(Vector3(8, 0, 2), Vector3(12, 0, 2)));

    // A size that no batch holds fails at once rather than filling the memory.
    stage->set_groundGridSize(1 << 30);
    Step();
    EXPECT_TRUE(TakeError("a ground grid of 1073741824 lines each way is more than a line batch holds"));
}

TEST_F(EditorStage, AnAssistPatchFadesFromItsMiddleLinesToItsEdges) {
    const Ref<XEditorGridAssistLine> patch = XEditorScene::Instance()->TryGetGridAssistLine("Patch");
    patch->color = Color(0, 1, 0, 0.25f);
    patch->size = 4;
    Step();
    std::vector<LineVertex> batch = LineBatch::lastBatch();
    // Two lines for each of four rows and four columns, each from an edge at alpha 0 to the middle and on.
    ASSERT_EQ(batch.size(), 32u);
    // The alpha grows by the colour's 0.25 with every row away from the nearer edge: row 1 has
    // 0.25, row 2 has 0.5, and row 3, one short of the edge at 4, has 0.25 again.
    const float rowAlphas[] = {0, 0.25f, 0.5f, 0.25f};
    for (int row = 0; row < 4; ++row) {
        // A row takes four vertices: edge to middle, then middle to edge. Vertices 1 and 2 are
        // both the middle, so they must agree in alpha or the fade would jump there.
        const LineVertex* line = &batch[size_t(row * 4)];
        EXPECT_EQ(line[0].position, Vector3(0, 0, float(row)));
        EXPECT_EQ(line[1].position, Vector3(2, 0, float(row)));
        EXPECT_EQ(line[3].position, Vector3(4, 0, float(row)));
        EXPECT_EQ(line[0].color, Color(0, 1, 0, 0));
        // Vertex colours have 8 bits a channel.
        EXPECT_NEAR(line[1].color.a, rowAlphas[row], 1.0 / 255) << row;
        EXPECT_NEAR(line[2].color.a, rowAlphas[row], 1.0 / 255) << row;
        EXPECT_EQ(line[3].color.a, 0);
    }
    // The four rows fill vertices 0 to 15. Column 1 starts at 16 + 4, and its second vertex is its
    // middle, at z = 2.
    EXPECT_EQ(batch[16 + 5].position, Vector3(1, 0, 2));

    // With size 1 the only row and the only column lie on an edge, which leaves two lines each,
    // wholly transparent.
    patch->size = 1;
    Step();
    batch = LineBatch::lastBatch();
    ASSERT_EQ(batch.size(), 8u);
    for (const LineVertex& vertex : batch) EXPECT_EQ(vertex.color.a, 0);
}

TEST_F(EditorStage, TheMouseOrbitsPansAndZoomsFasterFartherAwayUnlessTheInterfaceIsUnderIt) {
    EXPECT_EQ(Eval<float>("Host.XEditorCameraController.SpeedAt(20)"), 3);
    EXPECT_EQ(Eval<float>("Host.XEditorCameraController.SpeedAt(50)"), 5);
    const Ref<XEditorScene> stage = XEditorScene::Instance();
    const Ref<MMOCamera> rig = stage->transform()->Find("CameraRoot")->GetComponentInChildren<MMOCamera>();
    const Ref<Transform> focus = stage->transform()->Find("FocusTarget");
    // Gives the rig time to come to rest, since its angles are the baseline: leftover motion would
    // look like a response to the mouse.
    StepSeconds(2);
    const Vector3 settled = rig->RotateAngles;

    const Ref<Transform> panel =
        Build(R"({"name": "Panel", "rect": {"size": [400, 400]}, "components": {"Image": {}}})");
    InputQueue::MouseMove(CentreOf(panel));
    Step();
    // The button goes down over the panel, so neither the drag nor the scroll may reach the
    // camera.
    InputQueue::MouseDown(0);
    InputQueue::MouseMove(CentreOf(panel) + Vector2(40, 0));
    InputQueue::Scroll({0, 1});
    Step();
    EXPECT_EQ(rig->RotateAngles, settled);

    // The same panel lets the mouse through once its name contains "TouchLayer". The button is
    // still held from before, so the next move already orbits.
    panel->sceneObject()->set_name("Panel TouchLayer");
    InputQueue::MouseMove(CentreOf(panel) + Vector2(80, 0));
    Step();
    EXPECT_NE(rig->RotateAngles.y, settled.y);
    InputQueue::MouseUp(0);
    InputQueue::Scroll({0, 1});
    Step();
    // Zoom shows in the z component of RotateAngles: scrolling up makes it smaller.
    EXPECT_LT(rig->RotateAngles.z, settled.z);

    const Vector3 before = focus->position();
    // The middle button pans. The press gets a frame of its own before the move, and the focus
    // must slide sideways without changing height.
    InputQueue::MouseDown(2);
    Step();
    InputQueue::MouseMove(CentreOf(panel) + Vector2(120, 0));
    Step();
    InputQueue::MouseUp(2);
    EXPECT_NE(focus->position().x, before.x);
    EXPECT_EQ(focus->position().y, before.y);
}

// A track 500 wide whose left end is at screen x = 100, with a bar from 50 to 150 on it. Positions
// in the tests count from the track's start; DragAlongTrack adds the 100.
class TrackBar : public EditorStage {
public:
    TrackBar() {
        const Ref<Transform> track =
            Build(R"({"rect": {"anchor": [0, 0], "pivot": [0, 0], "position": [100, 100], "size": [500, 40]},
                      "components": {"Image": {}},
                      "children": [{"name": "Bar", "components": {"Image": {}},
                                    "rect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "position": [50, 0],
                                             "size": [100, 40]}}]})");
        bar = track->Find("Bar");
        drag = bar->AddComponent<XEditorSkillTrackDrag>();
        SetGlobal("drag", drag);
        RunLua("drag.onDragChange = function(kind) lastKind = kind end");
        Step();
    }

    /// Presses at that x of the track, moves far enough for a drag to begin and then on to `to`, and lets go.
    void DragAlongTrack(float from, float to) {
        // Cleared first, so that a kind left from the previous drag cannot pass for this one's.
        RunLua("lastKind = nil");
        TouchDown({100 + from, 120});
        TouchMove({100 + from + 12, 120});
        TouchMove({100 + to, 120});
        TouchUp();
    }

    Ref<Transform> bar;
    Ref<XEditorSkillTrackDrag> drag;
    /// What the script's callback heard last.
    int lastKind() { return Eval<int>("lastKind"); }
};

TEST_F(TrackBar, StretchesByEitherEdgeAndMovesWithinItsTrack) {
    // The press at 145 is near the right edge, at 150. That edge goes to the pointer itself,
    // without keeping the 5 between them: 300 - 50 = 250 wide.
    DragAlongTrack(145, 300);
    EXPECT_EQ(bar->anchoredPosition().x, 50);
    EXPECT_EQ(bar->sizeDelta().x, 250);
    EXPECT_EQ(lastKind(), 2);

    // The bar now covers 50 to 300 and its left edge is taken. The right edge stays at 300 and the
    // width stops at 100, so the left edge gets no farther than 200.
    DragAlongTrack(53, 400);
    EXPECT_EQ(bar->anchoredPosition().x, 200);
    EXPECT_EQ(bar->sizeDelta().x, 100);
    EXPECT_EQ(lastKind(), 1);

    // Taken by its middle, the bar keeps its width and stops where its end meets the track's: 500
    // - 100 = 400.
    DragAlongTrack(250, 600);
    EXPECT_EQ(bar->anchoredPosition().x, 400);
    EXPECT_EQ(bar->sizeDelta().x, 100);
    EXPECT_EQ(lastKind(), 3);

    // Neither edge passes its limits: the track's end, the smallest width, the track's start.
    DragAlongTrack(495, 900);
    EXPECT_EQ(bar->sizeDelta().x, 100);
    // The left edge stops at 0 while the right one stays at 500, so the bar fills the track.
    DragAlongTrack(403, -100);
    EXPECT_EQ(bar->anchoredPosition().x, 0);
    EXPECT_EQ(bar->sizeDelta().x, 500);
    DragAlongTrack(497, 10);
    EXPECT_EQ(bar->sizeDelta().x, 100);
}

TEST_F(TrackBar, AWiderBarThanItsTrackMovesToItsStart) {
    // The room to move, 500 - 700, is negative here. The bar must settle at 0 and not at -200.
    bar->set_sizeDelta({700, 40});
    DragAlongTrack(300, 350);
    EXPECT_EQ(bar->anchoredPosition().x, 0);
    bar->sceneObject()->DestroyImmediate();
    // The component is still readable through `drag` after its object is gone, and must have let
    // go of the script's function.
    EXPECT_FALSE(bool(drag->onDragChange));
}

TEST_F(EditorStage, ScreenshotOfTheGroundGridAndAnAssistPatch) {
    Screen::SetResolution(640, 400);
    const Ref<XEditorScene> stage = XEditorScene::Instance();
    stage->set_groundGridVisible(true);
    stage->set_groundGridSize(20);
    // Light grey has high values in all three channels, so the plain grid lines count neither as
    // reddish nor as bluish; the yellow patch drops out through its green. What remains to be
    // counted are the two axes.
    stage->transform()->Find("GroundGrid")->GetComponent<XEditorGroundGrid>()->color = Color(0.8f, 0.8f, 0.8f, 1);
    const Ref<XEditorGridAssistLine> patch = stage->TryGetGridAssistLine("Patch");
    patch->color = Color(1, 1, 0, 1);
    patch->size = 6;
    // Lifted a little above the ground, so the patch and the grid do not share a plane.
    patch->transform()->set_position({1, 0.01f, 1});
    StepSeconds(2);
    const std::string path = SaveScreenshot("editor-stage-grid");
    const Picture picture = ScreenPicture();
    int reddish = 0;
    int bluish = 0;
    for (const Color32 pixel : picture.pixels) {
        // A comparison adds 1 when true, so these sums count pixels.
        reddish += pixel.r > 150 && pixel.g < 80 && pixel.b < 80;
        bluish += pixel.b > 150 && pixel.r < 80 && pixel.g < 80;
    }
    EXPECT_GT(reddish, 50) << path;
    EXPECT_GT(bluish, 50) << path;
}

} // namespace
