/*
 * Weather, fog and lightning components are run against one sun and the global render settings,
 * and the values they write are compared with worked-out points of each blend. The fixture sets
 * known starting values, a script creates a component with its fields, and then frames or game
 * time pass before the settings are read. Because sun, fog, rim colour and time scale are global,
 * the blocks within a test depend on what the block before them left behind.
 */
#include "tests/story/StoryFixture.h"

namespace {

/// A sun, fog and rim colour to blend from, and `make(class, fields)`, which adds a story component to a new object
/// that then becomes active.
class StoryAtmosphere : public Testing::StoryFixture {
protected:
    StoryAtmosphere() {
        // These names are Lua globals so that the test scripts can use them. In make, the object
        // is inactive while the fields are set, so whatever the component does on activation sees
        // the given values and not its defaults.
        RunLua(R"(
            Settings, Shader = Engine.RenderSettings, Engine.Shader
            sun = Engine.SceneObject("Sun"):AddComponent(Engine.Light)
            sun.intensity = 1
            Settings.sun = sun
            Settings.fogColor = Engine.Color(0.5, 0.5, 0.5, 1)
            Settings.fogStartDistance, Settings.fogEndDistance = 10, 100
            function make(class, fields)
                local object = Engine.SceneObject("Story")
                object:SetActive(false)
                local made = object:AddComponent(class)
                for key, value in pairs(fields) do made[key] = value end
                object:SetActive(true)
                return made, object
            end
            function rim() return Shader.globals:GetColor("_GlobalRimColor") end
        )");
    }
};

// Half of the two seconds takes the sun from 1 to 0.6 on its way to 0.2, and the fog end from 100
// to 60 on its way to 20. The sun moves 0.4 per second, so a tolerance of 0.001 allows about
// 0.0025 seconds of drift: the frame step has to land on the one-second mark.
TEST_F(StoryAtmosphere, TheWeatherBlendFollowsGameTimeAndRestoresOnlyWhatItTook) {
    // In the slow block, one real second at scale 0.02 is 0.02 seconds of game time, a hundredth
    // of the blend: 1 - 0.8 * 0.01 = 0.992. A blend in real time would have reached 0.6. The scale
    // is set back before the later blocks, which count frames. The zero-length case must not
    // divide by its total time, as the result would not be a number.
    PlayLua(R"(
        local weather, object = make(Host.XSWeather, {sumIntensity = 0.2, totalTime = 2, sysFogChange = true,
                                                      sysFog = Engine.Vector2(0, 20), restore = true})
        frames(1)
        local start = Engine.Time.time
        await(function() return Engine.Time.time - start >= 1 end)
        near(sun.intensity, 0.6, 0.001)
        near(Settings.fogEndDistance, 60, 0.01)
        frames(8)
        near(sun.intensity, 0.2, 0.001)
        object:SetActive(false)
        near(sun.intensity, 1, 0.001)
        near(Settings.fogEndDistance, 100, 0.001)

        Engine.Time.timeScale = 0.02
        local _, slow = make(Host.XSWeather, {sumIntensity = 0.2, totalTime = 2})
        frames(1)
        start = Engine.Time.unscaledTime
        await(function() return Engine.Time.unscaledTime - start >= 1 end)
        near(sun.intensity, 0.992, 0.0001)
        Engine.Time.timeScale = 1
        slow:Destroy()
        frames(1)

        -- Switched off before its first step: it took nothing, so it puts nothing back.
        sun.intensity = 0.7
        local early, other = make(Host.XSWeather, {sumIntensity = 0, restore = true})
        other:SetActive(false)
        frames(1)
        near(sun.intensity, 0.7, 0.0001)
        near(Settings.fogStartDistance, 10, 0.0001)
        assert(Settings.fogColor.a == 1)

        -- A blend of no length reaches its values at once, with numbers.
        make(Host.XSWeather, {sumIntensity = 0.3, totalTime = 0})
        frames(1)
        near(sun.intensity, 0.3, 0.0001)
    )");
}

// Blending out is given the same range as blending in, yet has to return to the fog end of 100
// that was there before. With a total time of 0 the new values must be there after one frame.
TEST_F(StoryAtmosphere, TheSceneFogBlendsInAndOutAndTheRenderFogHoldsItsValues) {
    // The render fog writes its values again as frames pass: an outside change to 90 is back at 6
    // one frame later. The field is written as ["end"] because end is a reserved word in Lua.
    PlayLua(R"(
        local fog = make(Host.XSSceneFog, {totalTime = 1})
        frames(1)
        fog:StartUpdate(true, Engine.Vector2(2, 30), Engine.Vector2(0, 0))
        frames(6)
        near(Settings.fogStartDistance, 2, 0.0001)
        near(fog.curSysFog.y, 30, 0.0001)
        fog:StartUpdate(false, Engine.Vector2(2, 30), Engine.Vector2(0, 0))
        frames(6)
        near(Settings.fogEndDistance, 100, 0.0001)
        fog.totalTime = 0
        fog:StartUpdate(true, Engine.Vector2(3, 40), Engine.Vector2(0, 0))
        frames(1)
        near(fog.curSysFog.x, 3, 0.0001)

        make(Host.XSRenderFog, {color = Engine.Color(1, 0, 0, 1), start = 5, ["end"] = 6})
        frames(1)
        Settings.fogEndDistance = 90
        frames(1)
        assert(Settings.fogEndDistance == 6 and Settings.fogColor.g == 0)
    )");
}

// With a start and a repeat of 4 seconds, flashes are due at 4, 8 and 12, so watching for 13
// seconds must find three; the next would come at 16.
TEST_F(StoryAtmosphere, LightningFlashesOnItsTimerAndPutsTheRimColourBack) {
    // A flash is counted when the intensity changes to 3 from another value, so one that lasts
    // several frames counts once. The rim colour is set to blue before the component is made,
    // since that is the value it has to bring back, both when it is switched off and when it runs
    // to its end.
    PlayLua(R"(
        local red, green, blue = Engine.Color(1, 0, 0, 1), Engine.Color(0, 1, 0, 1), Engine.Color(0, 0, 1, 1)
        Shader.globals:SetColor("_GlobalRimColor", blue)
        local flash, object = make(Host.XSFlashLight, {mFlashMode = Host.XSFlashLight.FlashMode.loop, startTime = 4, repeatTime = 4,
            intensityArray = {Engine.Vector2(3, 0.5), Engine.Vector2(1.5, 0.5)}, colorLight = red})
        assert(sun.color == red and flash.oldIntensity == 1)
        local start, flashes, last = Engine.Time.time, {}, sun.intensity
        while Engine.Time.time - start < 13 do
            frames(1)
            if sun.intensity == 3 and last ~= 3 then table.insert(flashes, Engine.Time.time - start) end
            last = sun.intensity
        end
        assert(#flashes == 3, #flashes)
        for i, at in ipairs(flashes) do near(at, 4 * i, 0.3) end
        object:SetActive(false)
        assert(sun.intensity == 1 and rim() == blue)

        -- Three steps and two colours: the third step keeps the second colour; the end puts the rim colour back.
        local steps = {Engine.Vector2(2, 1), Engine.Vector2(3, 1), Engine.Vector2(4, 1)}
        make(Host.XSFlashLight, {intensityArray = steps, colors = {red, green}})
        await(function() return sun.intensity == 4 end)
        assert(rim() == green)
        await(function() return rim() == blue end)

        -- Without any light only the rim colour changes, and it comes back to what it was at creation.
        Settings.sun = nil
        make(Host.XSFlashLight, {intensityArray = {Engine.Vector2(1, 0.5)}, colors = {red}})
        frames(1)
        assert(rim() == red)
        frames(4)
        assert(rim() == blue, tostring(rim()))
    )");
}

} // namespace
