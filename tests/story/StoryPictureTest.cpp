#include "engine/render/Light.h"
#include "tests/story/StoryFixture.h"
#include "tests/support/RenderFixture.h"

namespace {

using Drawn = Testing::WithScenes<Testing::WithWorld<Testing::WithLua<Testing::WithAssets<Testing::RenderFixture>>>>;

/// The small story drawn in front of the camera, for people to look at: the screenshots are in the build folder.
class StoryPicture : public Testing::WithStory<Drawn> {
protected:
    StoryPicture() : WithStory(Testing::StoryContent()) {
        const Ref<Engine::SceneObject> sun = Engine::SceneObject::Create("Sun");
        sun->transform()->set_eulerAngles({40, 30, 0});
        sun->AddComponent<Engine::Light>();
        RunLua(Testing::kStoryHelpers);
    }
};

TEST_F(StoryPicture, TheStoryWaitsWithItsCharacterDressedColouredAndLooking) {
    PlayLua(R"(
        local story, control, director = open(load("StoryAvatar.prefab"))
        story.transform.position = Vector3(0, 10.6, -4.5)
        story.transform.eulerAngles = Vector3(0, 180, 0)
        control:GetPart(0, "hero_tpose.prefab", "body_red.prefab", "face.prefab", "hair.prefab", -1, "",
                        "player_BoneEffs.prefab")
        local loaded = false
        control:StartChangePart(function() loaded = true end)
        await(function() return loaded end)
        control:StartPlayableDirector()
        control:Skin_SetBodyColors(0xFFFF0000, 0xFF00FF00, 0xFF0000FF)
        control:Skin_SetHairColor(0xC0FFD040)

        local body = control:GetAvatarPart(0)
        control.controlClip:AddHeadLock()
        local look = body.headLookController
        local target = Engine.SceneObject("LookHere").transform
        target.position = body:GetBone("Bip001 Head").position + Vector3(-3, 0.5, -2)
        target.forward = story.transform.forward
        look.lookTarget = target
        look.enabled = true

        local sent = {}
        Dispatcher = {dispatchEvent = function(id) table.insert(sent, id) end}
        EventDefine = {WAIT = 1, FINISH_TOTALTIMELINE = 2}
        await(function() return director.state == Engine.PlayableDirector.State.Paused end)
        frames(10)
        assert(#sent == 1 and director.time == 2 and body.transform.sceneObject.activeInHierarchy)
        assert(math.abs(look.segments[1].angleH) > 10)
    )");
    EXPECT_TRUE(Testing::SaveScreenshot("story-waiting").ends_with(".png"));
}

} // namespace
