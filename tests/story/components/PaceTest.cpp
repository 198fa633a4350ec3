/*
 * Timed story components are checked against the clock they should follow: game time, which the
 * time scale slows, or real time, which it does not. Scripts set a small scale so that the two
 * clocks drift far apart, then wait on one of them and look at the result. The video texture test
 * is about sizes and file names instead. The time scale is global, so scripts that change it
 * return it to 1 before they go on or end.
 */
#include "tests/story/StoryFixture.h"

namespace {

// Provides the component maker and the real-time measure that the scripts share.
class StoryPace : public Testing::StoryFixture {
protected:
    StoryPace() {
        // Fields are set while the object is inactive, so a component that starts on activation
        // finds its delays and references in place. realSince uses the unscaled clock and is not
        // affected by a changed time scale.
        RunLua(R"(
            function make(class, fields, object)
                object = object or Engine.SceneObject("Story")
                object:SetActive(false)
                local made = object:AddComponent(class)
                for key, value in pairs(fields) do made[key] = value end
                object:SetActive(true)
                return made, object
            end
            function realSince(start) return Engine.Time.unscaledTime - start end
        )");
    }
};

// The tap comes 1.5 real seconds in, before the time-out at about 2. Twelve more frames follow it,
// so that a time-out still running after a success would show up as a second report.
TEST_F(StoryPace, AQuickTimeEventReportsATapOnceAndATimeOutInRealTime) {
    // Switching the object off and on starts a new window, which is left to run out. Its two real
    // seconds are about 0.04 seconds of game time at scale 0.02, well below the 0.1 allowed; a
    // window in game time would take 100 real seconds. Disabling early has to restore the speed by
    // itself, as no report will come to do it.
    PlayLua(R"lua(
        local reports, sound = {}, Engine.SceneObject("Sound"):AddComponent(Engine.AudioSource)
        sound.clip = Engine.AudioClip("ok", 44100, 1, 44100)
        local qte, object = make(Host.XSQteStory, {qte_Audio = sound})
        qte.onQteCallBack = function(ok) table.insert(reports, ok) end
        near(Engine.Time.timeScale, 0.02)
        local start = Engine.Time.unscaledTime
        await(function() return realSince(start) >= 1.5 end)
        Engine.InputQueue.MouseDown(0)
        frames(1)
        Engine.InputQueue.MouseUp(0)
        assert(#reports == 1 and reports[1] == true and qte.isSuceess and sound.isPlaying)
        assert(Engine.Time.timeScale == 1)
        frames(12)
        assert(#reports == 1)
        object:SetActive(false)

        reports = {}
        object:SetActive(true)
        start = Engine.Time.unscaledTime
        local gameStart = Engine.Time.time
        await(function() return #reports > 0 end)
        assert(reports[1] == false and #reports == 1)
        near(realSince(start), 2, 0.26)
        assert(Engine.Time.time - gameStart < 0.1)

        -- Disabled before its window closes: normal speed, and no report.
        reports = {}
        object:SetActive(false)
        object:SetActive(true)
        frames(1)
        object:SetActive(false)
        frames(10)
        assert(#reports == 0 and Engine.Time.timeScale == 1)

        make(Host.XSQte, {})
        near(Engine.Time.timeScale, 0.02)
        Engine.Time.timeScale = 1
    )lua");
}

// Eighty frames pass before the effect is made. If its age were measured from the start of the
// client's clock, the two-second particles would already be gone at the first check.
TEST_F(StoryPace, ATemplatesEffectRunsInRealTimeFromTheCopysMakingHoweverLongTheClientHasRun) {
    // Emission is 0 and a single burst gives 5 particles, so the count is either 5 or 0. At 2.25
    // real seconds the real-time copy has passed its lifetime of 2, while the other has lived
    // 0.225 seconds at scale 0.1. The template is inactive, so the particles come from the two
    // copies.
    PlayLua(R"lua(
        frames(80)
        local template = Engine.SceneObject("Effect")
        template:SetActive(false)
        local effect = template:AddComponent(Engine.ParticleSystem)
        effect.looping, effect.duration, effect.emissionRate = false, 1, 0
        local burst = Engine.ParticleBurst()
        burst.count = 5
        effect.bursts = {burst}
        local life = effect.lifetime
        life.min = 2
        effect.lifetime = life
        Engine.Time.timeScale = 0.1
        local real = make(Host.XSCreateTemplate, {m_RawSceneObject = template, m_EffectIgnoreTimeScale = true})
        local scaled = make(Host.XSCreateTemplate, {m_RawSceneObject = template})
        local shown = real.m_Inatance:GetComponent(Engine.ParticleSystem)
        local slowed = scaled.m_Inatance:GetComponent(Engine.ParticleSystem)
        local start = Engine.Time.unscaledTime
        await(function() return realSince(start) >= 1 end)
        assert(shown.particleCount == 5 and slowed.particleCount == 5)
        await(function() return realSince(start) >= 2.25 end)
        assert(shown.particleCount == 0, "the burst has lived its two seconds of real time")
        assert(slowed.particleCount == 5, "without the flag the effect runs in game time")
        Engine.Time.timeScale = 1
    )lua");
}

// The delay hides its own object and must still bring it back, so its waiting has to go on while
// that object is inactive.
TEST_F(StoryPace, DelaysAndAnimationListsWaitInGameTime) {
    // Half a second of game time at scale 0.02 takes 0.5 / 0.02 = 25 real seconds, so a list that
    // waited in real time would start far too early. The scale is changed after the delay check,
    // which measures a full second of game time.
    PlayLua(R"lua(
        local delay, shown = make(Host.Delay, {delayTime = 1})
        frames(1)
        assert(not shown.activeSelf)
        local start = Engine.Time.time
        await(function() return shown.activeSelf end)
        near(Engine.Time.time - start, 1, 0.26)

        local clip = Engine.AnimationClip()
        clip.isLooping = true
        local player = Engine.SceneObject("Prop"):AddComponent(Engine.ClipPlayer)
        player.clip = clip
        Engine.Time.timeScale = 0.02
        local list = make(Host.AnimPlay, {playAutomatically = true, playAnims = {{anim = player, playTime = 0.5}}})
        start = Engine.Time.unscaledTime
        await(function() return player.isPlaying end, 60)
        near(realSince(start), 25, 0.3)
        Engine.Time.timeScale = 1
    )lua");
}

// Width and height fall back separately: 0 by 0 gives 1280 by 720, and 640 by 0 gives 640 by 720.
// A name with a slash or a backslash leaves the player's url empty.
TEST_F(StoryPace, AVideoTextureTakesTheImageSizeOrTheFallbackAndAFolderNamePlaysNothing) {
    // The image size is set before the object becomes active, because the texture is made from it
    // then. The texture belongs to the component: one frame after the object is destroyed, it must
    // be gone too.
    PlayLua(R"lua(
        local function video(width, height, name)
            local object = Engine.SceneObject("Video")
            object:SetActive(false)
            local canvasImage = Engine.SceneObject("Image"):AddComponent(Engine.RawImage)
            canvasImage.transform.sizeDelta = Engine.Vector2(width, height)
            local player = object:AddComponent(Engine.VideoPlayer)
            local made = object:AddComponent(Host.XSVideoPlayer)
            made.rawImage, made.assetName = canvasImage, name
            object:SetActive(true)
            return made, player, canvasImage
        end
        local made, player, image = video(0, 0, "")
        local texture = made.m_RenderTexture
        assert(texture.width == 1280 and texture.height == 720 and texture.format == Engine.RenderTextureFormat.RGB565)
        assert(texture.name == "XSVideoPlayer.CreateRT" and image.texture == texture and player.targetTexture == texture)
        made, player = video(640, 0, "intro")
        assert(made.m_RenderTexture.width == 640 and made.m_RenderTexture.height == 720)
        assert(player.url:find("Video/intro.mp4", 1, true) and player.url:find(Host.AssetManagement.AssetDefine.streamingAssetsPath, 1, true), player.url)
        for _, name in ipairs({"../x", "a/b", "/etc/x", "a\\b"}) do
            made, player = video(10, 10, name)
            assert(player.url == "", name)
        end
        made.sceneObject:Destroy()
        frames(1)
        assert(not Host.IsAlive(made.m_RenderTexture))
    )lua");
    // The one plain name was opened, below the packaged data folder, and the others were not.
    const std::vector<std::string> errors = TakeErrors();
    // This has to stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("data/Video/intro.mp4"), std::string::npos) << errors[0];
}

// The copy is looked for by tag, and the template has the same tag, so the search leaves the
// template out. The height of -100 marks the copy, which must keep the template's position to be
// found.
TEST_F(StoryPace, TheNextStoryComesAfterItsTimeAndGoesAfterItsOwn) {
    // Three frames are meant to fall short of the one-second wait, so no copy may exist yet. After
    // it appears, six frames must cover its own second of life. Both counts depend on the frame
    // step and need another look if that changes.
    PlayLua(R"lua(
        local template = Engine.SceneObject("NextStory")
        template.transform.position = Engine.Vector3(0, -100, 0)
        local function copyOf(source)
            for _, object in ipairs(Engine.SceneObject.FindAllWithTag(source.tag)) do
                if object ~= source and object.transform.position.y == -100 then return object end
            end
        end
        template.tag = "NextStoryTag"
        local chain = make(Host.XSNextNewStory, {template = template, nextTime = 1, nextDestoryTime = 1})
        frames(3)
        assert(copyOf(template) == nil)
        await(function() return copyOf(template) ~= nil end)
        local copy = copyOf(template)
        frames(6)
        assert(not Host.IsAlive(copy))
    )lua");
}

} // namespace
