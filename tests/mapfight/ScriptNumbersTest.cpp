// A script's number that is not finite or out of range never sizes a texture, divides, counts a loop or reaches the
// mixer: each member that takes one keeps its value in range, and says so at most once.

#include "core/TimerManager.h"
#include "media/audio/AudioManager.h"
#include "render/XShader.h"
#include "tests/mapfight/MapFightFixture.h"

namespace {

// Builds a map-fight world in which one Lua script assigns NaN, both infinities and -7 to a table
// of members that take numbers, then checks after each assignment that the resulting state is
// still usable. The fixture layers supply the packed content and wait for audio to be ready,
// because the volume members read back from a real mixer. All cases run in one script on shared
// objects, so a value left by one case is still in place during the next. The log counts after the
// script therefore cover the whole run.
constexpr const char* kMixer = R"({"name": "Master", "groups": [{"name": "Music", "parameter": "MusicVolume"}]})";

// Takes the ordinary fighter content and adds the mixer to it, so the avatar layer and the audio
// start-up load from the same set of sources. The assignment by key would replace a mixer already
// present at that path.
Testing::PackedContent::Sources NumberSources() {
    Testing::PackedContent::Sources files = Testing::FighterSources();
    // The volume cases address the mixer by its parameter name, MusicVolume, not by the group name
    // Music. Renaming the parameter in the JSON means changing the script and the expected log
    // text as well.
    files["mixer/RUdarAudioMixer.mixer"] = kMixer;
    return files;
}

// Gives the content to the avatar layer through a default constructor. WithMapFight takes its base
// as a template argument, and ScriptNumbers passes it nothing, so the sources have to be bound
// here.
class WithNumbers : public Testing::WithAvatars<Testing::WithScriptHost<Testing::WithScreen<Testing::EngineFixture>>> {
protected:
    WithNumbers() : WithAvatars(NumberSources()) {}
};

class ScriptNumbers : public Testing::WithMapFight<WithNumbers> {
protected:
    ScriptNumbers() {
        XShader::isInitSuccessful = true;
        // Init returns a routine that only advances while the timer manager is stepped, so it is
        // queued first and then driven by StepUntil. Without the wait the script could set volumes
        // before the mixer has loaded.
        TimerManager::AddRoutine(AudioManager::Init());
        // A constructor cannot use the fatal ASSERT_ macros, so a failed start-up is recorded here
        // and the test body still runs; read this failure before the volume failures that follow
        // it.
        EXPECT_TRUE(StepUntil(AudioManager::isInitSuccessful));
    }
};

// Each entry of the members table holds a label, a setter and a check. The loop calls the setter,
// lets two frames pass so that per-frame work meets the value, then runs the check under pcall, so
// a failure names both member and value. An error in the setter itself is not caught and ends the
// script. To cover another member, add an entry; a check that depends on the earlier state must
// restore it, as the volume checks do by going back to -6 or 0.5.
TEST_F(ScriptNumbers, NeverReachATextureADivisionALoopOrTheMixer) {
    // The value -7 is finite, so its outcome differs by member: the mixer accepts it as a volume,
    // while the audio source clamps it to 0 and keeps 0.5 for the other three. The tile limit of
    // 16250 goes with the vertex limit, since four vertices a tile make 65000. The segments setter
    // turns NaN into 0 and limits the rest to 1e9 either way before assigning.
    PlayLua(R"(
        local Screen, XGUI, Audio = Engine.Screen, Host.XGUI, Host.AudioManager
        local camera = Engine.Camera.main
        local function finite(x) return x == x and x > -math.huge and x < math.huge end
        local function within(x, low, high, what)
            if not (finite(x) and x >= low and x <= high) then error(("%s is %s"):format(what, x), 2) end
        end
        local function fitsTheScreen(texture, what)
            if texture then
                within(texture.width, 1, Screen.width, what .. " width")
                within(texture.height, 1, Screen.height, what .. " height")
            end
        end

        local scale = camera.sceneObject:AddComponent(Host.CameraResolution)
        scale.rawImage = Engine.SceneObject("Raw"):AddComponent(Engine.RawImage)
        local dynamic = Engine.SceneObject("Dynamic"):AddComponent(Host.CameraDynamicResolution)
        local flare = camera.sceneObject:AddComponent(Host.DiamondCrossFlare)
        flare.m_blurShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossBlur")
        flare.m_cutoffShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossCutoff")
        flare.m_blendShader = Engine.Shader.Find("X_Shader/P_PosEffect/DiamondCrossBlend")
        flare.m_layerMask = Engine.Layers.Mask({"Default"})
        local holder = Engine.SceneObject("Bar")
        local fill = holder:AddComponent(Engine.Image)
        local head = holder:AddComponent(Scene.EntityHead)
        head.progress_img = fill
        local tiled = Engine.SceneObject("Tiles"):AddComponent(XGUI.XTiledImage)
        local sectorObject = Engine.SceneObject("Sector")
        local sectorFilter = sectorObject:AddComponent(Engine.MeshFilter)
        local sector = sectorObject:AddComponent(Host.SectorProgressBar)
        local source = Engine.SceneObject("Voice"):AddComponent(Engine.AudioSource)
        source.volume = 0.5
        Audio.SetVolume("MusicVolume", -6)

        local members = {
            {"CameraResolution.scaleFactor", function(v) scale.scaleFactor = v end, function()
                within(scale.scaleFactor, 0.1, 1, "scaleFactor")
                fitsTheScreen(scale.renderTexture, "the scaled target")
            end},
            {"CameraResolution.blurScaleFactor", function(v)
                scale.blurScaleFactor = v
                scale:ClearBlurRenderTexture()
                scale:RenderBlur(nil)
            end, function()
                within(scale.blurScaleFactor, 0, 1, "blurScaleFactor")
                fitsTheScreen(scale.blurRenderTexture, "the capture")
                camera.enabled = true
            end},
            {"CameraDynamicResolution:SetResolution", function(v) dynamic:SetResolution(v) end, function()
                within(Engine.QualitySettings.dynamicResolutionScale, 0, 1, "the dynamic scale")
            end},
            {"DiamondCrossFlare.m_blurSize", function(v) flare.m_blurSize = v end, function()
                within(flare.m_blurSize, 0.0625, math.maxinteger, "m_blurSize")
            end},
            {"EntityHead:SetCurMax", function(v) head:SetCurMax(1, v, false, true) end, function()
                within(fill.fillAmount, 0, 0, "the bar of an empty maximum")
            end},
            {"EntityHead:SetCurMax of the current value", function(v) head:SetCurMax(v, 10, false, true) end, function()
                within(fill.fillAmount, 0, 1, "the bar")
            end},
            {"EntityHead:SetValue", function(v) head:SetValue(v, false) end, function()
                within(fill.fillAmount, 0, 1, "the bar")
            end},
            {"XTiledImage.Row", function(v) tiled.Row = v end, function()
                within(tiled.Row, 0, 16250, "Row")
                within(tiled.transform.rect.width, 0, 1625000, "the tiled width")
                tiled:Rebuild()
                within(tiled.mesh.vertexCount, 0, 65000, "the tiles' vertices")
            end},
            {"XTiledImage.Column", function(v) tiled.Column = v end, function()
                within(tiled.Column, 0, 16250, "Column")
                within(tiled.transform.rect.height, 0, 1625000, "the tiled height")
            end},
            {"SectorProgressBar.segments", function(v) sector.segments = v == v and math.max(math.min(v, 1e9), -1e9) or 0
            end, function()
                within(sector.segments, 0, 65533, "segments")
                within(sectorFilter.sharedMesh.vertexCount, 3, 65535, "the sector's vertices")
            end},
            {"SectorProgressBar.radius", function(v) sector.radius = v end, function()
                assert(finite(sector.radius), "radius")
            end},
            {"SectorProgressBar.angleDegree", function(v) sector.angleDegree = v end, function()
                assert(finite(sector.angleDegree), "angleDegree")
                assert(finite(sectorFilter.sharedMesh.vertices[2].x), "a sector vertex")
            end},
            {"AudioManager.SetVolume", function(v) Audio.SetVolume("MusicVolume", v) end, function(v)
                local kept = v == -7 and -7 or -6
                within(Audio.GetVolume("MusicVolume"), kept, kept, "the mixer's volume")
                within(Audio.GetSaveVolume("MusicVolume"), kept, kept, "the saved volume")
                Audio.SetVolume("MusicVolume", -6)
            end},
            {"AudioManager.SetTweenVolume", function(v) Audio.SetTweenVolume("MusicVolume", v, 0) end, function(v)
                local kept = v == -7 and -7 or -6
                within(Audio.GetVolume("MusicVolume"), kept, kept, "the tweened volume")
                Audio.SetVolume("MusicVolume", -6)
            end},
            {"AudioManager.SetTweenVolume's duration", function(v) Audio.SetTweenVolume("MusicVolume", -6, v) end,
             function() within(Audio.GetVolume("MusicVolume"), -6, -6, "the volume") end},
            {"AudioSource.volume", function(v) source.volume = v end, function(v)
                within(source.volume, v == -7 and 0 or 0.5, v == -7 and 0 or 0.5, "the source's volume")
                source.volume = 0.5
            end}}

        for _, member in ipairs(members) do
            for _, value in ipairs({0 / 0, math.huge, -math.huge, -7}) do
                member[2](value)
                frames(2)
                local ok, failure = pcall(member[3], value)
                if not ok then error(("%s = %s: %s"):format(member[1], value, failure)) end
            end
        end
        -- A bad value that stays in place is reported once, not on every frame.
        sector.segments = 70000
        frames(5)
    )");
    // The limit follows from the vertex bound checked in the script: 65533 segments and two more
    // vertices make 65535. The value 70000 is used nowhere else in the script, so this count
    // belongs to the five frames it stayed in place.
    EXPECT_EQ(CountLogged("SectorProgressBar on \"Sector\": segments 70000 is out of range; 65533 is used"), 1);
    // The text starts in the middle of the message, so it counts reports from both SetVolume and
    // SetTweenVolume. Six non-finite volumes are sent through the two, and one report is allowed
    // in all.
    EXPECT_EQ(CountLogged("of MusicVolume is not a finite number"), 1);
    EXPECT_EQ(CountLogged("The tiled image \"Tiles\" takes 1 of 0..16250 tiles across, not NaN"), 1);
    // This shorter text also matches the message counted above, which leaves exactly one more for
    // the remaining bad Row and Column values.
    EXPECT_EQ(CountLogged("The tiled image \"Tiles\" takes"), 2);
    // Only the message for NaN is matched here; reports of the other values would carry a
    // different number and are not counted by this line.
    EXPECT_EQ(CountLogged("DiamondCrossFlare on \"Camera\": m_blurSize NaN is out of range; 1 is used"), 1);
}

} // namespace
