/*
 * Draws the small story's prefabs with the real renderer, saves screenshots for people, and backs
 * them with coarse checks on scene state and screen pixels. The fixture's constructor supplies a
 * sun, binds screenshot and pixel functions into Lua, and defines helpers that open the stage,
 * place objects and project world points to the screen. Tests mostly open the stage first, let
 * some frames pass so that changes are drawn, and then compare pixels with each other rather than
 * with stored images.
 */
#include "engine/render/Light.h"
#include "tests/story/StoryFixture.h"
#include "tests/support/RenderFixture.h"

namespace {

using Drawn = Testing::WithScenes<Testing::WithWorld<Testing::WithLua<Testing::WithAssets<Testing::RenderFixture>>>>;

/// The small story drawn in front of the camera, for people to look at: the screenshots are in the build folder.
///
/// In Lua, `stage()` opens the stage under a sky, with the sun and a thin fog, and `facing(object, z)` stands an object
/// on the ground that far along the view, turned to the camera; `shot(name)` saves a screenshot and `pixel(x, y)` and
/// `screen(point)` look at the screen from Lua.
class StoryPicture : public Testing::WithStory<Drawn> {
protected:
    StoryPicture() : WithStory(Testing::StoryContent()) {
        // This sun lights the tests that do not open the stage. Loading the stage removes it, so
        // stage() makes another.
        const Ref<Engine::SceneObject> sun = Engine::SceneObject::Create("Sun");
        sun->transform()->set_eulerAngles({40, 30, 0});
        sun->AddComponent<Engine::Light>();
        RunLua(Testing::kStoryHelpers);
        // The wrapper drops the returned file name, since the Lua callback is declared to return
        // nothing.
        SetGlobal("shot", Engine::Callback<void(std::string)>([](std::string name) { Testing::SaveScreenshot(name); }));
        // Channels arrive in Lua as numbers from 0 to 255 with alpha left out, so a pixel can be
        // handled like any other vector.
        SetGlobal("pixel", Engine::Callback<Engine::Vector3(int, int)>([](int x, int y) {
                      const Engine::Color32 c = Testing::ScreenPixel(x, y);
                      return Engine::Vector3(c.r, c.g, c.b);
                  }));
        // The completion handler is added before LoadScene is called, so even an immediate
        // completion is noticed, and removed afterwards so that it does not outlive the wait.
        // Because stage() and load() wait for frames, they have to be called from a script that
        // PlayLua runs. Screen positions are floored, as pixel takes whole coordinates. Both
        // brightness and distance add up three channels, so they range from 0 to 765, and the
        // thresholds in the tests are on that scale.
        RunLua(R"(
            Settings, XScene, camera = Engine.RenderSettings, Host.XScene, Engine.Camera.main
            function stage()
                local done = false
                local function finish() done = true end
                XScene.onComplete:Add(finish)
                XScene.LoadScene("StoryStage.scene", 0)
                await(function() return done end)
                XScene.onComplete:Remove(finish)
                -- The scene brings its own settings, and has taken the first sun with the objects before it.
                local sun = Engine.SceneObject("Sun")
                sun.transform.eulerAngles = Vector3(40, 30, 0)
                Settings.skybox, Settings.sun = load("story_sky.mat"), sun:AddComponent(Engine.Light)
                Settings.fog, Settings.fogColor = true, Engine.Color(0.75, 0.8, 0.85, 1)
                Settings.fogStartDistance, Settings.fogEndDistance = 30, 400
            end
            function facing(object, z)
                object.transform.position = Vector3(0, 10, z)
                object.transform.eulerAngles = Vector3(0, 180, 0)
                return object
            end
            function screen(point)
                local at = camera:WorldToScreenPoint(point)
                return math.floor(at.x), math.floor(at.y)
            end
            function brightness(c) return c.x + c.y + c.z end
            function distance(a, b) return math.abs(a.x - b.x) + math.abs(a.y - b.y) + math.abs(a.z - b.z) end
        )");
    }
};

// Changing parts takes several frames, so the script waits for its callback before starting the
// director; the pause is then reached with the character complete. The pause must fall at exactly
// 2 seconds with one message sent.
TEST_F(StoryPicture, TheStoryWaitsWithItsCharacterDressedColouredAndLooking) {
    // The dispatcher is replaced with one that records ids, in time for the message sent at the
    // pause. Ten further frames give a second message or a creeping clock the chance to show, and
    // let the head turn. The target is 3 units to the side of the head, enough for the look angle
    // to pass 10 degrees.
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
    // The returned name is checked here, so the test also notices when no picture file is named.
    EXPECT_TRUE(Testing::SaveScreenshot("story-waiting").ends_with(".png"));
}

// Sky and field are sampled before the storm, after at least 1 second and after at least 2.5, and
// must darken at both steps. The sky has to lose more than 30 each time, so noise cannot pass for
// a change, while the field just has to get darker.
TEST_F(StoryPicture, AStormDarkensTheSkyHalfwayAndAtItsEndAndFogAndLightningFollow) {
    // Screen height counts upwards: 690 is in the sky, 440 at the horizon and 250 in the field.
    // The fog's colour is multiplied by 255 to match what pixel returns. The far stone is sampled
    // again just before the fog starts, when the storm has already darkened it, so the later
    // comparison measures the fog's effect. Lightning is judged the same way, against the frame
    // immediately before it.
    PlayLua(R"(
        stage()
        local story = load("StoryWeather.prefab"):Instantiate()
        frames(2)
        local sky, field = pixel(640, 690), pixel(640, 250)
        shot("story-weather-before")
        story.transform:Find("Storm").sceneObject:SetActive(true)
        frames(1)
        local start = Engine.Time.time
        await(function() return Engine.Time.time - start >= 1 end)
        local halfSky, halfField = pixel(640, 690), pixel(640, 250)
        shot("story-weather-halfway")
        await(function() return Engine.Time.time - start >= 2.5 end)
        local endSky, endField, endHorizon = pixel(640, 690), pixel(640, 250), pixel(640, 440)
        shot("story-weather-end")
        assert(brightness(sky) > brightness(halfSky) + 30 and brightness(halfSky) > brightness(endSky) + 30,
               tostring(sky) .. " " .. tostring(halfSky) .. " " .. tostring(endSky))
        assert(brightness(field) > brightness(halfField) and brightness(halfField) > brightness(endField))
        assert(endHorizon.x > endHorizon.z, "the storm's sky is tinted warm: " .. tostring(endHorizon))

        -- The fog bank comes in over the stones.
        local fogColor = Settings.fogColor
        local fog = Vector3(fogColor.r * 255, fogColor.g * 255, fogColor.b * 255)
        local far = pixel(screen(Vector3(-20, 12, 32)))
        story.transform:Find("FogBank"):GetComponent(Host.XSSceneFog):StartUpdate(true, Engine.Vector2(2, 30),
                                                                                  Engine.Vector2(9, 12))
        await(function() return Engine.Time.time - start >= 3.5 end)
        shot("story-fog-halfway")
        await(function() return Engine.Time.time - start >= 5 end)
        local fogged = pixel(screen(Vector3(-20, 12, 32)))
        shot("story-fog")
        assert(distance(fogged, fog) < distance(far, fog), tostring(far) .. " " .. tostring(fogged))

        local dark = pixel(640, 250)
        story.transform:Find("Lightning").sceneObject:SetActive(true)
        frames(1)
        local lit = pixel(640, 250)
        shot("story-lightning")
        assert(brightness(lit) > brightness(dark) + 30, tostring(dark) .. " " .. tostring(lit))
    )");
}

// The same bubble is sampled with its talker close by and then about 30 units further off. Near,
// it must be almost white, above 700 of 765; far, it must have lost more than 60 of that.
TEST_F(StoryPicture, ATalkBubbleStaysReadableNearAndFadesFarAway) {
    // The bubble moves with its talker, so its screen position is worked out again for each
    // sample, after two frames in which it can follow and be drawn.
    PlayLua(R"(
        stage()
        local story = load("StoryTalk.prefab"):Instantiate()
        local bubble = story.transform:Find("Bubble"):GetComponent(Host.XSStoryTalkBuble)
        bubble.camera = camera.transform
        local talker = story.transform:Find("Talker")
        talker.position = Vector3(-1.2, 11, -4)
        frames(2)
        local near = pixel(screen(bubble.transform.position))
        shot("story-bubble-near")
        talker.position = Vector3(2, 11, 25.5)
        frames(2)
        local far = pixel(screen(bubble.transform.position))
        shot("story-bubble-far")
        assert(brightness(near) > 700, tostring(near))
        assert(brightness(far) < brightness(near) - 60, "half faded: " .. tostring(far))
    )");
}

// The beams are checked by position: the node at each listed end must lie within 0.001 of the
// player's bone of that name. The modes and the enlarged view are checked by pixels.
TEST_F(StoryPicture, TheShowcaseInBothModesEnlargedAndWithBeamsToItsPlayer) {
    // The beams are destroyed before the modes are compared, so they cannot colour the sampled
    // points. In mode 1 the spot of the second player shows bare ground, and that colour becomes
    // the reference. After the switch the first spot must be close to it, below 30, and the second
    // far from it, above 60. Samples are taken 1 unit above each player's origin, on the body
    // rather than at the feet. Enlarged, the middle of the screen is compared with a point near
    // the left edge on the same row.
    PlayLua(R"(
        stage()
        local object = facing(load("Showcase.prefab"):Instantiate(), -5)
        local show = object:GetComponent(Host.XStoryAvatarChangeControl)
        object:GetComponent(Engine.PlayableDirector):Play()
        object.transform:Find("avatar1/avatar/avatarTimeline2"):GetComponent(Engine.PlayableDirector):Play()
        object.transform:Find("avatar2/avatarTimeline2"):GetComponent(Engine.PlayableDirector):Play()
        local lines = load("StoryLines.prefab"):Instantiate()
        lines.transform:SetParent(object.transform, false)
        local effect = lines:GetComponent(Host.XStoryLineEffect)
        effect.control = show
        frames(3)
        shot("story-showcase-lines")
        for _, node in ipairs(effect.listNode) do
            local bone = show:GetSklPart("player", node.boneName)
            assert(bone and (node.cons.transform.position - bone.position).magnitude < 0.001, node.boneName)
        end
        lines:Destroy()

        -- Each mode shows its own player: a pixel of either is the ground's while the other mode is on.
        local function body(path) return pixel(screen(object.transform:Find(path).position + Vector3(0, 1, 0))) end
        show:SetMode(1)
        frames(3)
        local first, ground = body("avatar1/avatar/Player1"), body("avatar2/Player2")
        shot("story-showcase-mode1")
        show:SetMode(2)
        frames(3)
        shot("story-showcase-mode2")
        assert(distance(first, ground) > 60, tostring(first) .. " on " .. tostring(ground))
        assert(distance(body("avatar1/avatar/Player1"), ground) < 30)
        assert(distance(body("avatar2/Player2"), ground) > 60)

        -- Enlarged, the showcase goes away from the stage and its close-up camera shows the player.
        show:SetMode(1)
        show:SetOpenScale(true, 1, "player")
        frames(2)
        shot("story-showcase-enlarged")
        local close = pixel(640, 430)
        assert(distance(close, pixel(40, 430)) > 60, "the player fills the middle: " .. tostring(close))
    )");
}

TEST_F(StoryPicture, AQuickTimeEventShowsItsFrameClosingInAndItsSparks) {
    // Waiting on unscaled time keeps the two moments fixed even if the event slows the game. The
    // time scale is set back to 1 at the end, because it is shared by the whole engine and would
    // carry over into later tests.
    PlayLua(R"(
        stage()
        local qte = load("StoryQte.prefab"):Instantiate()
        qte.transform.position = Vector3(0, 12, -6)
        qte:SetActive(true)
        local start = Engine.Time.unscaledTime
        await(function() return Engine.Time.unscaledTime - start >= 0.5 end)
        local frame = qte.transform:GetChild(0):Find("Frame")
        local early = frame.localScale.x
        shot("story-qte")
        await(function() return Engine.Time.unscaledTime - start >= 1.5 end)
        assert(frame.localScale.x < early, early .. " then " .. frame.localScale.x)
        Engine.Time.timeScale = 1
    )");
}

TEST_F(StoryPicture, AStoryFilmPlaysInItsImage) {
    // A player that reports it is playing may not have shown a picture yet, so four more frames
    // pass before the screen is examined.
    PlayLua(R"(
        local story = load("StoryVideo.prefab"):Instantiate()
        story.transform:Find("Player").sceneObject:SetActive(true)
        local player = story.transform:Find("Player"):GetComponent(Engine.VideoPlayer)
        await(function() return player.isPlaying end)
        frames(4)
        shot("story-video")
    )");
    // The film's test pattern is colourful: the middle of the image is not the camera's plain background.
    int coloured = 0;
    // One picture is taken for all the samples, so they come from the same frame.
    const Engine::Picture screen = Testing::ScreenPicture();
    // From 340 up to 920 in steps of 20 makes 30 samples along one row.
    for (int x = 340; x < 940; x += 20) {
        const Engine::Color32 c = screen.At(x, 230);
        // The spread between the strongest and weakest channel measures how colourful a pixel is:
        // grey gives 0, while (200, 60, 90) gives 140 and counts. The comparison binds tighter
        // than the assignment, so each sample adds 0 or 1.
        coloured += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 80;
    }
    // More than 10 of the 30 samples are required, which leaves room for dark or grey parts of the
    // pattern.
    EXPECT_GT(coloured, 10);
}

// The sword counts as held when its skeleton's parent is the right hand bone of the body, so it
// follows the hand without further work.
TEST_F(StoryPicture, ATemplateBuiltCharacterHoldsItsSwordAndGlows) {
    // Part 1 is the body and part 3 the sword. The halo is found under the head bone and sampled
    // where it appears on screen: strong blue above 200 with red below 150 tells its glow from the
    // skin and the sky's paler tones.
    PlayLua(R"(
        stage()
        local story = facing(load("StoryTemplateAvatar.prefab"):Instantiate(), -5.5)
        frames(3)
        local avatar = story:GetComponent(Host.XSCreateStoryAvatar).Avatar
        local body, sword = avatar:GetPart(1), avatar:GetPart(3)
        assert(sword.transformSkeleton.parent == body:GetBone("Bip001 R Hand"))
        local halo = pixel(screen(body:GetBone("Bip001 Head"):Find("Bip001 Head_boneeff/Halo").position))
        shot("story-template-avatar")
        assert(halo.z > 200 and halo.x < 150, tostring(halo))
    )");
}

} // namespace
