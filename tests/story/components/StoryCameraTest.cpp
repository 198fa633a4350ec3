/*
 * Tests the camera side of stories: a follow rig steered by touch, a template copier that prepares
 * camera rigs, a camera shake and a node follower. The scripts set components up on inactive
 * objects and activate them last, then step frames and compare transforms or fields. Timing
 * matters in the shake and follow tests, which count on the fixture's steps of a quarter second.
 */
#include "tests/story/StoryFixture.h"

namespace {

/// `rig(name)`: a follow rig with its canvas and target, active, and `drag(follow, x, y)`, `pinch(follow, d)`.
class StoryCamera : public Testing::StoryFixture {
protected:
    // The rig is a chain of root, Pivot, CameraPos and Camera, and only canvas and cameraTarget
    // are assigned by hand; the follower has to find the pivot and camera by itself. Nothing here
    // adds XTouchDrag or XTouchPinch to the canvas, so `drag` and `pinch` work only after
    // activation has put them there.
    StoryCamera() {
        RunLua(R"(
            function rig()
                local root = Engine.SceneObject("Rig")
                root:SetActive(false)
                local pivot = Engine.SceneObject("Pivot")
                pivot.transform.parent = root.transform
                local pos = Engine.SceneObject("CameraPos")
                pos.transform.parent = pivot.transform
                local camera = Engine.SceneObject("Camera")
                camera.transform.parent = pos.transform
                local follow = root:AddComponent(Host.XSCameraFollow)
                follow.canvas = Engine.SceneObject("Canvas")
                follow.cameraTarget = Engine.SceneObject("Target").transform
                root:SetActive(true)
                return follow
            end
            function drag(follow, x, y)
                local event = Engine.PointerEvent()
                event.delta = Engine.Vector2(x, y)
                follow.canvas:GetComponent(Host.XGUI.XTouchDrag).onDrag(event)
            end
            function pinch(follow, d) follow.canvas:GetComponent(Host.XGUI.XTouchPinch).onPinch(d) end
        )");
    }
};

// A drag of 200 units turns the rig by 10 degrees, as the step from 15 back to 5 shows. Ten more
// such drags would take x from 5 to 105, but it stops at 73; ten the other way would reach -27,
// but it stops at -5. Yaw has no such stop and wraps: 350 plus 20 gives 10.
TEST_F(StoryCamera, DragsAndPinchesTurnAndZoomWithinLimitsAndFollowingResumes) {
    // The pinch from 29.5 leaves 30 in the z angle, the upper limit of the zoom. A drag clears
    // isFollow, and following comes back only when more than 2 seconds have passed since the last
    // input, so `last` is read right after the final pinch.
    PlayLua(R"(
        local follow = rig()
        assert(follow.m_CamTransform.name == "Camera" and follow.m_Pivot.name == "Pivot")
        drag(follow, 200, -200)
        near(follow.m_RotateAngles.y, 15, 0.0001)
        near(follow.m_RotateAngles.x, 15, 0.0001)
        assert(not follow.isFollow)
        drag(follow, -200, 200)
        near(follow.m_RotateAngles.y, 5, 0.0001)
        near(follow.m_RotateAngles.x, 5, 0.0001)
        for _ = 1, 10 do drag(follow, 0, -200) end
        near(follow.m_RotateAngles.x, 73, 0.0001)
        for _ = 1, 10 do drag(follow, 0, 200) end
        near(follow.m_RotateAngles.x, -5, 0.0001)
        follow.m_RotateAngles = Engine.Vector3(0, 350, 20)
        follow:SimpleControll(20, 0, 0)
        near(follow.m_RotateAngles.y, 10, 0.0001)

        pinch(follow, 3)
        near(follow.m_OriginalDist, 21, 0.0001)
        follow.m_OriginalDist, follow.m_TargetDist = 29.5, 40
        pinch(follow, 3)
        near(follow.m_RotateAngles.z, 30, 0.0001)

        local last = Engine.Time.time
        await(function() return follow.isFollow end)
        assert(Engine.Time.time - last > 2 and Engine.Time.time - last <= 2.5)
    )");
}

// The name decides whether a copy is prepared, and the match is case-sensitive: "camera_rig_01"
// and "story_sxj" qualify, "Camera_rig" does not. A prepared copy gets a far plane of 10000 and
// loses its AudioListener and the UI layer, but keeps the Default layer.
TEST_F(StoryCamera, ACameraRigCopyLosesTheStoryLayersAndItsListenersOnlyUnderARigName) {
    // The template's mask of -1 has every layer set, so a layer absent from a copy must have been
    // taken out by the preparation. The copy hangs below its creator, and one frame after the
    // creator is destroyed it is gone too.
    PlayLua(R"(
        local template = Engine.SceneObject("Cameras")
        template:SetActive(false)
        local camera = template:AddComponent(Engine.Camera)
        camera.cullingMask = -1
        template:AddComponent(Engine.AudioListener)
        local names, made = {"camera_rig_01", "story_sxj", "Camera_rig"}, {}
        for i, name in ipairs(names) do
            local object = Engine.SceneObject(name)
            object:SetActive(false)
            object:AddComponent(Host.XSCreateTemplate).m_RawSceneObject = template
            object:SetActive(true)
            made[i] = object:GetComponent(Host.XSCreateTemplate)
        end
        frames(1)
        local gui = Engine.Layers.Find("UI")
        for i, creator in ipairs(made) do
            local copy = creator.m_Inatance:GetComponent(Engine.Camera)
            assert(creator.m_Inatance.activeSelf and creator.m_Inatance.transform.parent == creator.transform)
            local prepared = i < 3
            assert((copy.farClipPlane == 10000) == prepared, names[i])
            assert((creator.m_Inatance:GetComponent(Engine.AudioListener) == nil) == prepared, names[i])
            assert(Engine.Layers.Contains(copy.cullingMask, gui) ~= prepared, names[i])
            assert(Engine.Layers.Contains(copy.cullingMask, Engine.Layers.Find("Default")))
        end
        made[1].sceneObject:Destroy()
        local copy = made[1].m_Inatance
        frames(1)
        assert(not Host.IsAlive(copy))
    )");
}

// The shake lasts 1.5 seconds, which is six steps: it still runs after three frames and is over
// after three more, with the camera exactly back at its start. The bounds alone would also hold
// for a camera that stands still, which is why `moved` is tracked.
TEST_F(StoryCamera, TheShakeStaysNearTheCameraAndEndsWhereItBeganAndTheFollowerTakesItsNode) {
    // The follower gets two frames to find "Hand" below its target and one more to take over the
    // position, so the checks are split in that order.
    PlayLua(R"(
        local camera = Engine.SceneObject("Cam"):AddComponent(Engine.Camera)
        camera.transform.localPosition = Engine.Vector3(1, 2, 3)
        local object = Engine.SceneObject("Shake")
        object:SetActive(false)
        local shake = object:AddComponent(Host.XStoryShakeCamera)
        shake.selfCamera, shake.setShakeTime = camera, 1.5
        object:SetActive(true)
        local moved = false
        for _ = 1, 3 do
            frames(1)
            local p = camera.transform.localPosition
            assert(p.x >= 0.995 and p.x <= 1.01 and p.y >= 1.995 and p.y <= 2.01 and p.z == 3)
            moved = moved or p.x ~= 1
        end
        assert(moved and shake.isshakeCamera)
        frames(3)
        assert(not shake.isshakeCamera and camera.transform.localPosition == Engine.Vector3(1, 2, 3))

        local target = Engine.SceneObject("Body")
        local hand = Engine.SceneObject("Hand")
        hand.transform.parent = target.transform
        hand.transform.position = Engine.Vector3(4, 5, 6)
        local follower = Engine.SceneObject("Follower")
        follower:SetActive(false)
        local follow = follower:AddComponent(Host.XSFollowTransform)
        follow.m_TargetObject, follow.m_NodeName = target.transform, "Hand"
        follower:SetActive(true)
        frames(2)
        assert(follow.m_TargetNodeNameObject == hand.transform)
        frames(1)
        assert(follower.transform.position == Engine.Vector3(4, 5, 6))
    )");
}

} // namespace
