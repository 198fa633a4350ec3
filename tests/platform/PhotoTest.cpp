/*
 * Follows pictures through the scripts: picked from the album or camera, compressed, captured from
 * the screen, saved, and loaded again by name. Results arrive some frames after a call, so the
 * tests hand over keep as the callback and wait with awaitKept for the value it stores. The
 * expected images are noise or plain red, which makes sizes and pixels easy to check on the files
 * written.
 */
#include "engine/base/Folders.h"
#include "platform/photos/ImageExtensionUtil.h"
#include "tests/platform/PlatformFixture.h"

#include <random>

namespace {

using namespace Engine;
using Testing::Near;

/// Noise, so that every step of quality changes the size of the file.
Bytes NoisePng(int side) {
    Picture picture{side, side, false, {}};
    // The generator starts from its default seed, so each run gets the same picture. Each level
    // keeps the low 8 bits of a number.
    std::minstd_rand random;
    const auto level = [&] { return uint8_t(random()); };
    for (int pixel = 0; pixel < side * side; ++pixel) picture.pixels.push_back({level(), level(), level(), 255});
    return picture.EncodePng();
}

class Photos : public Testing::PhoneScreenFixture {
protected:
    Photos() {
        Files::WriteBytes(dataFolder() + "/me.png", NoisePng(64));
        // The camera permission is refused for good at its first request, and dialogs stay open
        // until a test presses a button.
        UsePhone(R"({"photo": "me.png", "dialogs": "wait",
                     "permissions": {"android.permission.CAMERA": ["refuseForGood"]}})");
        RunLua(R"lua(
            images = Host.ImageExtensionUtil.instance
            upload = Engine.SceneObject("Portrait"):AddComponent(Host.UploadPhoto)
            function keep(value) kept = value end
            function awaitKept() kept = nil; return await(function() return kept end) end
        )lua");
    }

    static std::string InPhotoFolder(const std::string& name) { return ImageExtensionUtil::PhotographsPath() + name; }
    static Picture Read(const std::string& path) { return Picture::Decode(Files::ReadBytes(path)); }
};

TEST_F(Photos, APickedPhotoIsShownAndCompressedToItsLimit) {
    // Each case holds a size limit, the quality expected and the frames it takes. Quality starts
    // at 75 and falls by 5 a frame: a limit one byte below the size at 40 is met at 35, after (75
    // - 35) / 5 = 8 frames. A limit of 1 byte is never met and ends with 0 after 14 frames. The 20
    // frames after StopCompress are therefore long enough for a result that was not stopped to
    // show up.
    PlayLua(R"lua(
        upload.img = Engine.SceneObject("Image"):AddComponent(Engine.Image)
        upload:OpenAlbum(keep)
        local photo = awaitKept()
        assert(photo.width == 64 and upload.img.sprite.texture == photo)

        upload.CompressFunc:Add(keep)
        local function size(quality) return #photo:EncodeToJPG(quality) end
        for _, case in ipairs({{size(75), 75, 0}, {size(70), 70, 1}, {size(40) - 1, 35, 8}, {1, 0, 14}}) do
            local start = Engine.Time.frameCount
            kept = nil
            upload:CompressTexture(photo, case[1])
            assert(await(function() return kept end) == case[2], kept)
            assert(Engine.Time.frameCount - start == case[3], case[2])
        end

        kept = nil
        upload:CompressTexture(photo, 1)
        upload:StopCompress()
        wait(20)
        assert(kept == nil)
    )lua");
}

TEST_F(Photos, TheCameraOpensOnlyOnceItIsAllowed) {
    // The first request is refused without a dialog, and the second explains itself in one.
    // Pressing its button does not open the camera by itself; that takes another call, which now
    // gets through. An unknown class name must both raise an error and call the failure callback.
    PlayLua(R"lua(
        upload:OpenCamera(keep)
        wait(3)
        assert(Phone.openDialog == nil)
        upload:OpenCamera(keep)
        assert(await(function() return Phone.openDialog end).message:find("相机"))
        Phone.PressButton(Engine.DialogButton.Positive)
        wait(3)
        expect(calls, "")
        upload:OpenCameraEditor(keep)
        expect(calls, "OpenCamera()")
        assert(awaitKept().height == 64)

        local told
        upload.className = "com.missing"
        assert(not pcall(upload.OpenAlbum, upload, keep, function() told = true end) and told)
        kept = nil
        upload:GetImagePath(Engine.Folders.data .. "/device.json")
    )lua");
    // The file is read in later frames, so the error has to be waited for, and keep must not have
    // been called by then.
    EXPECT_TRUE(StepUntil([&] { return TakeError("is not a PNG or JPEG picture"); }));
    RunLua("assert(kept == nil)");
}

TEST_F(Photos, CapturesAndWritesSurviveAnAlbumSave) {
    // A capture is finished in a later frame, so saving to the album in between, or destroying the
    // capturer right after a request, must not cancel it. The name with "../" must be refused,
    // because it would leave the photo folder and overwrite the preferences.
    PlayLua(R"lua(
        Engine.Screen.SetResolution(101, 60)
        local camera = Engine.SceneObject("Camera"):AddComponent(Engine.Camera)
        camera.clearFlags, camera.backgroundColor = Engine.CameraClearFlags.SolidColor, Engine.Color(1, 0, 0, 1)
        assert(images:GetScreenCapturer() == nil)
        images.onCaptureEvent = keep
        images:ApplyScreenCapturer("shot")
        images:OnLoadSaveImage(Engine.Texture2D(4, 4), "first.jpg")
        assert(awaitKept() == "shot" and images:GetScreenCapturer().rect.width == 101)

        images:CacheScreenCapturer("full.png")
        images:SetCompressTexture2D("half.jpg")
        images:OnLoadSaveImage(images.curCapturer, "album.jpg")
        assert(calls[2]:find("^OnSeaveImagePhoto.*/sdcard/DCIM/SaveImage/album.jpg"))
        assert(not pcall(images.CacheScreenCapturer, images, "../../preferences.json"))
        Host.GameSdkProxy.instance:StartScreenCapturer("sdk.png")
        images:DestroyCapturer()
        wait(1)
        assert(calls[3] == "setScreenImage(sdk.png)" and images:GetScreenCapturer() == nil)
    )lua");
    // Half of the odd width 101 is rounded down to 50.
    const std::pair<std::string, int> written[] = {{InPhotoFolder("full.png"), 101},
                                                   {InPhotoFolder("half.jpg"), 50},
                                                   {Folders::DevicePath("/sdcard/DCIM/SaveImage/album.jpg"), 101},
                                                   {Folders::persistent() + "/sdk.png", 101}};
    for (const auto& [path, width] : written) {
        EXPECT_EQ(Read(path).width, width) << path;
        // The comparison allows a small difference because JPEG does not keep colours exactly.
        EXPECT_TRUE(Near(Read(path).At(20, 20), {255, 0, 0, 255})) << path;
    }
}

TEST_F(Photos, ANameWhoseLoadFailedOrWasStoppedCanBeAskedForAgain) {
    // Passing error as the callback makes any call to it raise, so it marks requests that must not
    // be answered.
    RunLua("images:StartLoadQuaueImage('late.png', error)");
    ASSERT_TRUE(StepUntil([&] { return TakeError("DownLoadError error +="); }));
    Files::WriteBytes(InPhotoFolder("late.png"), NoisePng(8));
    // Stopping the routines must also forget that the name was being loaded, or the next request
    // would wait for a load that no longer runs. A second request during a load is dropped. One
    // made after it is answered within the call, with a new sprite that shares the texture.
    PlayLua(R"lua(
        local function keepSprite(name, sprite) kept = sprite end
        images:StartLoadQuaueImage("late.png", error)
        images:StopAllRoutines()
        images:StartLoadQuaueImage("late.png", keepSprite)
        images:StartLoadQuaueImage("late.png", error)
        local first = awaitKept()
        images:StartLoadQuaueImage("late.png", keepSprite)
        assert(kept ~= first and kept.texture == first.texture and first.texture.width == 8)
        assert(images:GetExsitImagePath("../../../data/me.png") == "")
    )lua");
}

TEST_F(Photos, PickingAPhotoLeavesTheNamedOnesLoading) {
    for (const char* name : {"a.png", "b.png", "c.png", "second.png"})
        Files::WriteBytes(InPhotoFolder(name), NoisePng(8));
    // The second batch comes while the first is loading and is ignored, so second.png stays
    // unknown although its file exists. The missing file must not hold up the other three. Both
    // picks deliver the same sprite, and destroying the loader must remove its listener from the
    // proxy, which lives on.
    PlayLua(R"lua(
        local sdk, loader = Host.GameSdkProxy.instance, upload:AddComponent(Host.LoadTakePhotosImages)
        loader.onTakePhotosComplete = keep
        wait(1)
        loader:StartLoadTakePhotImages({x = "a.png", y = "b.png", z = "c.png", gone = "missing.png"})
        loader:StartLoadTakePhotImages({x = "second.png"})
        sdk:OpenTakePhotos()
        local picked = awaitKept()
        for _, name in ipairs({"a.png", "b.png", "c.png"}) do
            await(function() return loader:GetTextureByPhotoName(name) end)
        end
        sdk:OpenTakePhotos()
        assert(awaitKept() == picked and picked.texture.width == 64)
        assert(loader:GetTextureByPhotoName("second.png") == nil)
        loader:DestroyImmediate()
        assert(sdk.onOpenTakePhotos.Count == 0)
    )lua");
}

} // namespace
