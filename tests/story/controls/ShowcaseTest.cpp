/*
 * Tests the avatar showcase prefab, driven through its XStoryAvatarChangeControl and its
 * PlayableDirector. Each script starts with `showcase()`, which loads and plays the prefab and
 * steps one frame, so that the control has its avatar before it is questioned. The tests then call
 * the control's methods and look at object states, director times and material values.
 */
#include "tests/story/StoryFixture.h"

namespace {

class Showcase : public Testing::StoryFixture {
protected:
    Showcase() : WithStory(Testing::StoryContent()) {
        RunLua(Testing::kStoryHelpers);
        // `active` reads activeSelf, the object's own switch, so a child can count as active below
        // a parent that is off.
        RunLua(R"(
            function showcase()
                local object = load("Showcase.prefab"):Instantiate()
                local show = object:GetComponent(Host.XStoryAvatarChangeControl)
                local director = object:GetComponent(Engine.PlayableDirector)
                director:Play()
                frames(1)
                return show, director, object
            end
            function active(object, path) return object.transform:Find(path).sceneObject.activeSelf end
        )");
    }
};

// Opening the enlarged view swaps the scale objects, hides the water and avatar part 4 and moves
// the whole showcase to (-680, 17.4, 0); closing it must undo the hiding and the move.
TEST_F(Showcase, ModesAndTheEnlargedViewSwitchObjectsTimesAndPlace) {
    // Before SetMode(1) the script makes sure that the main director is short of its end and that
    // both sub-directors are away from 0; otherwise the time checks after it would prove nothing.
    // Mode 1 sends the main director to its end, rewinds both sub-directors and shows avatar1's
    // sub1, while mode 2 swaps avatar1 for avatar2.
    PlayLua(R"(
        local show, director, object = showcase()
        assert(show.controlClips:ContainsKey("player") and not active(object, "avatar1/avatar/sub1"))
        assert(not active(object, "avatar2") and active(object, "water"))
        show:SetOpenScale(true, 2, "player")
        assert(active(object, "scale2") and not active(object, "scale1") and not active(object, "water"))
        assert(object.transform.position == Engine.Vector3(-680, 17.4, 0))
        assert(not show:GetAvatarPart("player", 4).transform.sceneObject.activeSelf)
        show:SetOpenScale(false, 2, "player")
        assert(show:GetAvatarPart("player", 4).transform.sceneObject.activeSelf and active(object, "water"))
        assert(object.transform.position == Engine.Vector3(0, 0, 0))

        local sub1 = object.transform:Find("avatar1/avatar/avatarTimeline2"):GetComponent(Engine.PlayableDirector)
        local sub2 = object.transform:Find("avatar2/avatarTimeline2"):GetComponent(Engine.PlayableDirector)
        assert(show.controlClips:ContainsKey("player1") and show.controlClips:ContainsKey("player2"))
        assert(show.playableDirector1 == sub1 and show.playableDirector2 == sub2)
        sub1:Play()
        frames(2)
        sub2.time = 2
        assert(director.time < director.duration and sub1.time > 0)
        show:SetMode(1)
        assert(director.time == director.duration and sub1.time == 0 and sub2.time == 0)
        assert(active(object, "avatar1/avatar/sub1") and not active(object, "avatar2"))
        show:SetMode(2)
        assert(not active(object, "avatar1") and active(object, "avatar2"))

        local look = show:GetHeadLookController("player")
        assert(look and show:GetHeadLookController("player") == look)
        assert(show:GetSklPart("player", "Bip001 Head") == show:GetAvatarPart("player", 0):GetBone("Bip001 Head"))
        assert(show:GetHeadLookController("nobody") == nil)
    )");
}

// The scene light only supplies values: its direction and colour land in the body's material
// property block, while the Light component itself is disabled.
TEST_F(Showcase, TheLightReachesEveryPartAndHeldObjectsChangeAPartAtOnce) {
    // No frame is stepped between ChangePart or SetAnimationClip and the check of its callback.
    // Both must therefore call back before they return, which for ChangePart depends on every
    // needed object being held already.
    PlayLua(R"(
        local show, director, object = showcase()
        frames(1)
        local body = show:GetAvatarPart("player", 0)
        local block = body.bodyMaterialPropertyBlock
        local direction, color = block:GetVector("_LightDir"), block:GetVector("_LightColor")
        near(direction.x, -1, 0.001) near(direction.y, 0, 0.001) near(direction.z, 0, 0.001)
        near(color.x, 1, 0.001) near(color.w, 2, 0.001)
        assert(not object.transform:Find("Light"):GetComponent(Engine.Light).enabled)

        local changed = false
        show:ChangePart(0, "hero_tpose.prefab", "body_blue.prefab", "", "", -1, "", "player", "",
                        function() changed = true end)
        assert(changed, "every object was held, so the avatar changed inside the call")

        local played = false
        show:SetAnimationClip("stand", function() played = true end)
        assert(played)
    )");
}

} // namespace
