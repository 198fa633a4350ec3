/*
 * Watches how a culling group reports changes in the visibility and distance band of spheres. The
 * fixture sets up a camera, three spheres and a listener that writes each event down as text.
 * NextFrame steps once and hands over what was heard, so each test is a list of frames with their
 * expected events. Changes made between frames are picked up at the next one.
 */
#include "engine/render/CullingGroup.h"

#include "engine/render/Camera.h"
#include "tests/support/LuaFixture.h"

namespace Engine {
namespace {

using testing::ElementsAre;

// The camera stands at the origin and looks along z, so sphere 0 is near, sphere 1 is behind it
// and sphere 2 is far. Distances up to 10 are band 0, up to 20 band 1, and beyond that band 2.
class Culling : public Testing::LuaFixture {
protected:
    Culling() {
        spheres->items = {{{0, 0, 5}, 1}, {{0, 0, -15}, 1}, {{0, 0, 30}, 1}};
        group->SetBoundingSpheres(spheres);
        group->SetBoundingDistances(std::array{10.0f, 20.0f});
        group->targetCamera = camera;
        group->SetDistanceReferencePoint(camera->transform());
        group->onStateChanged = [this](const CullingGroupEvent& change) {
            // An event that only changes the band has no word for sight, as in "1 in 1".
            const char* sight = change.hasBecomeVisible() ? " shown" : change.hasBecomeInvisible() ? " hidden" : "";
            m_Heard.push_back(fmt::format("{}{} in {}", change.index, sight, change.currentDistance));
        };
    }

    // Also checks that nothing was heard since the last call, then empties the record for the next
    // frame.
    std::vector<std::string> NextFrame() {
        EXPECT_THAT(m_Heard, ElementsAre()) << "heard outside the frame";
        Step();
        return std::exchange(m_Heard, {});
    }

    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    const Ref<List<BoundingSphere>> spheres = New<List<BoundingSphere>>();
    const Ref<CullingGroup> group = New<CullingGroup>();

private:
    std::vector<std::string> m_Heard;
};

TEST_F(Culling, ReportsOnlyChangesAndOnlyInTheFrame) {
    EXPECT_FALSE(group->IsVisible(0));
    EXPECT_THAT(NextFrame(), ElementsAre("0 shown in 0", "1 in 1", "2 shown in 2"));
    EXPECT_THAT(NextFrame(), ElementsAre());

    (*spheres)[2].radius = 15;
    // The new radius counts only from the next frame on. The distance is then measured to the
    // surface: 30 - 15 = 15, which is band 1.
    EXPECT_EQ(group->GetDistance(2), 2);
    EXPECT_THAT(NextFrame(), ElementsAre("2 in 1"));

    group->enabled = false;
    camera->transform()->set_eulerAngles({0, 180, 0});
    EXPECT_THAT(NextFrame(), ElementsAre());
    // What happened while the group was disabled is reported now, as the difference from the last
    // known state.
    group->enabled = true;
    group->SetBoundingSphereCount(2);
    EXPECT_THAT(NextFrame(), ElementsAre("0 hidden in 0", "1 shown in 1"));
    EXPECT_THROW(group->IsVisible(2), Error);
    EXPECT_THROW(group->SetBoundingSphereCount(4), Error);
}

TEST_F(Culling, HidesTheLastBandOnRequestAndListsSpheresByVisibility) {
    group->hidesBeyondLastBand = true;
    EXPECT_THAT(NextFrame(), ElementsAre("0 shown in 0", "1 in 1", "2 in 2"));
    // The nines show which entries the query writes. It finds spheres 1 and 2 and leaves the third
    // entry alone.
    const Ref<List<int>> found = New<List<int>>(std::vector{9, 9, 9});
    EXPECT_EQ(group->QueryIndices(false, found), 2);
    EXPECT_THAT(found->items, ElementsAre(1, 2, 9));
    // The search starts at index 1 and so misses sphere 0, the only visible one.
    EXPECT_EQ(group->QueryIndices(true, found, 1), 0);
    // The list is not grown: with room for one index, only one is written.
    found->items.resize(1);
    EXPECT_EQ(group->QueryIndices(false, found), 1);

    // The far sphere, 29 away at its surface, now falls inside the last band and becomes visible.
    group->SetBoundingDistances(std::array{10.0f, 40.0f});
    EXPECT_THAT(NextFrame(), ElementsAre("2 shown in 1"));
}

TEST_F(Culling, AListenerMayEmptyTheSpheresOrDisposeTheGroup) {
    // Runs after the recording listener and empties the list while events are still being sent, so
    // spheres 1 and 2 are never reported.
    group->onStateChanged.Add([this](const CullingGroupEvent&) { spheres->Clear(); });
    EXPECT_THAT(NextFrame(), ElementsAre("0 shown in 0"));

    spheres->items.assign(3, {{0, 0, -5}, 1});
    // Disposing in the middle of sending must end that round after the first event and keep later
    // frames silent.
    group->onStateChanged.Add([this](const CullingGroupEvent&) { group->Dispose(); });
    EXPECT_THAT(NextFrame(), ElementsAre("0 hidden in 0"));
    EXPECT_THAT(NextFrame(), ElementsAre());
}

TEST_F(Culling, ServesScripts) {
    SetGlobal("camera", camera);
    // The sphere's centre is 21 away but its surface 19, hence band 1. The script waits frame by
    // frame until the event arrives.
    PlayLua(R"(
        local Engine = Host.Engine
        local group, heard = Engine.CullingGroup(), nil
        group.targetCamera = camera
        group:SetBoundingSpheres({Engine.BoundingSphere(Engine.Vector3(0, 0, 21), 2)})
        group:SetBoundingDistances({10, 20, 50})
        group:SetDistanceReferencePoint(camera.transform)
        group.onStateChanged:Add(function(change) heard = change end)
        repeat coroutine.yield() until heard
        assert(heard.hasBecomeVisible and heard.currentDistance == 1)
    )");
}

} // namespace
} // namespace Engine
