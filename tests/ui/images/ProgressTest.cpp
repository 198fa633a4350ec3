/*
 * Covers two kinds of progress display: bars that show a value through a mask, a fill image and a
 * label, and a sliced image that fills without squashing its end caps. Bars are tested with values
 * set at once, stepped each frame, tweened and queued, each way reporting through onProgress and
 * onProgressEnd. The image tests rebuild the mesh and read its vertices, or write sprite names and
 * wait for loads. Both fixtures must show their tree before a script or GetComponentOf can use
 * `root`.
 */
#include "engine/render/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "tests/support/InterfaceFixture.h"
#include "ui/images/XProgressImage.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

class Progress : public InterfaceFixture {
public:
    /// A 200 x 20 bar on 0 .. 100 with a mask, a fill image and a label, as the global `bar`.
    void ShowBar(const std::string& component = "XProgress", const std::string& extra = "") {
        // `component` is used twice, as the JSON key here and as the XGUI member looked up below,
        // so it must be valid as both. `extra` has to start with a comma, because it continues the
        // component's settings.
        Show(R"({"rect": {"size": [200, 20]}, "components": {")" + component +
             R"(": {"maxValue": 100, "minValue": 0, "MaskRect": "Mask", "processImg": "Fill", "label": "Label",
                    "EaseType": "Linear")" +
             extra + R"(}}, "children": [
                {"name": "Mask", "rect": {"anchor": [0, 0.5], "pivot": [0, 0.5], "size": [0, 20]}},
                {"name": "Fill", "rect": "stretch", "components": {"Image": {"type": "Filled"}}},
                {"name": "Head", "rect": {"anchor": [0, 0.5]}},
                {"name": "Label", "components": {"XMeshText": {}}}]})");
        RunLua("bar = root:GetComponent(XGUI." + component + ")");
    }
};

// Values outside 0..100 are clamped before anything is shown: -5 becomes 0 and switches the mask
// object off, and 150 becomes 100. The mask is 200 * 0.5 = 100 wide at 50; when vertical it keeps
// the full width and is 20 * 0.25 = 5 high at 25. When minimum and maximum are equal the
// percentage is 0, which avoids a division by zero.
TEST_F(Progress, AValueIsClampedAndShownByMaskFillAndLabel) {
    ShowBar();
    RunLua(R"(
        local mask, fill, label = root:Find("Mask"), root:Find("Fill"):GetComponent(Engine.Image),
                                  root:Find("Label"):GetComponent(XGUI.XMeshText)
        bar:setValue(50)
        assert(label.text == "50.00 %", label.text)
        assert(mask.rect.width == 100 and mask.sceneObject.activeSelf and fill.fillAmount == 0.5)
        bar:setValue(-5)
        assert(bar:getValue() == 0 and not mask.sceneObject.activeSelf and label.text == "0.00 %")
        bar.style = XGUI.ProgressLabStyle.Value
        bar:setValue(150)
        assert(bar:getValue() == 100 and bar:getPercentage() == 1 and label.text == "100/100", label.text)
        bar.direction = XGUI.Direction.VERTICAL
        bar:setValue(25)
        assert(mask.rect.width == 200 and mask.rect.height == 5)

        bar.minValue, bar.maxValue = 50, 50
        bar:setValue(50)
        assert(bar:getPercentage() == 0 and fill.fillAmount == 0 and label.text == "50/50"))");
}

// The second start replaces the first. From 0 to 50 in steps of 12.5, the stops at 12.5, 25 and
// 37.5 raise onProgress, and the arrival raises onProgressEnd instead, which gives 3 and 1. On an
// empty range a start changes nothing and reports nothing, so the value stays 50.
TEST_F(Progress, ARunStepsEachFrameUntilItsTarget) {
    ShowBar();
    PlayLua(R"(
        local label, steps, ends = root:Find("Label"):GetComponent(XGUI.XMeshText), 0, 0
        bar.onProgress = function() steps = steps + 1 end
        bar.onProgressEnd = function() ends = ends + 1 end
        bar:startProgress(100, 100)
        bar:startProgress(50, 12.5)
        wait(6)
        assert(steps == 3 and ends == 1, steps .. " " .. ends)
        assert(label.text == "50.0%" and root:Find("Mask").rect.width == 100, label.text)
        bar.minValue, bar.maxValue = 10, 10
        bar:startProgress(10, 1)
        wait(2)
        assert(bar:getValue() == 50 and ends == 1))");
}

// A tween to 37.6 ends at 37, because values are cut to whole units. StopAnim halts the run to 10
// without an end callback and without starting the queue, but the queued 20, 30 and 40 are kept.
// They follow once the next run reaches 0, so `seen` ends up as 37, 60, 0, 20, 30, 40.
TEST_F(Progress, TweensMoveInWholeUnitsAndQueuedTargetsFollowInOrder) {
    ShowBar();
    PlayLua(R"(
        local ends, seen = 0, {}
        bar.onProgressEnd = function() ends = ends + 1 seen[#seen + 1] = bar:getValue() end
        bar:runProgress(37.6, 1)
        wait(60)
        assert(bar:getValue() == 37 and ends == 1)

        -- The tween stopped short of 37.6, yet a second target is not kept waiting for it.
        bar:runProgress2(60, 0.5)
        wait(30)
        assert(bar:getValue() == 60 and ends == 2)

        bar:runProgress(10, 0.5)
        bar:runProgress2(20, 0.2)
        bar:runProgress2(30, 0.2)
        bar:runProgress2(40, 0.2)
        wait(2)
        bar:StopAnim()
        wait(60)
        assert(ends == 2 and bar:getValue() > 50, "a stopped tween does not complete")
        bar:runProgress(0, 0.1)
        wait(60)
        assert(#seen == 6 and seen[3] == 0 and seen[4] == 20 and seen[5] == 30 and seen[6] == 40, #seen))");
}

// The head sits at value / maximum * width, here 25 / 100 * 200 = 50, and is hidden at 0. A
// maximum of 0 is replaced by 1 when a value is set, so the division stays defined.
TEST_F(Progress, TheHeadFollowsTheValueOverTheMaximum) {
    ShowBar("XProgressEffect", R"(, "content": ".", "effect": "Head")");
    RunLua(R"(
        local head = root:Find("Head")
        bar:setValue(25)
        assert(head.anchoredPosition.x == 50 and head.sceneObject.activeSelf)
        bar:setValue(0)
        assert(not head.sceneObject.activeSelf)
        bar.maxValue = 0
        bar:setValue(0)
        assert(bar.maxValue == 1))");
}

// The tween would last well beyond the two frames waited, so it is still running when its bar is
// destroyed. One more frame passes before the calls are counted; after that, another callback
// would mean the tween had outlived the bar.
TEST_F(Progress, ADestroyedBarIsLeftAloneByItsTween) {
    ShowBar();
    PlayLua(R"(
        local calls = 0
        bar.onProgress = function() calls = calls + 1 end
        bar:runProgress(100, 1)
        wait(2)
        root.sceneObject:Destroy()
        wait()
        local before = calls
        wait(60)
        assert(calls == before))");
}

class ProgressImages : public InterfaceFixture {
public:
    /// A 30 x 10 sprite with caps of 10 pixels on either side, at one pixel per unit, filling a 100 x 10 image.
    Ref<XGUI::XProgressImage> ShowImage() {
        UseAssets({{"bars/Bar.png", Png({Color::red(), Color::green(), Color::blue()}, 3, 10)},
                   {"bars/Other.png", Png({Color::white()})}});
        Show(R"({"rect": {"size": [100, 10]}, "components": {"XProgressImage": {"autoSetNativeSize": false,
            "type": "Sliced", "fillMethod": "Horizontal"}}})");
        return GetComponentOf<XGUI::XProgressImage>();
    }

    // Looks the object up through the Lua global `root`, so it works only after Show.
    template <class T> Ref<T> GetComponentOf() { return Eval<Ref<Transform>>("root")->GetComponent<T>(); }
};

// The caps are 10 wide while there is room: at half fill, 50 units split into 10, 30 and 10. At a
// tenth only 10 units remain for 20 units of caps, so each shrinks to 5 and the middle has no
// width. At 0 the three quads remain but are all empty.
TEST_F(ProgressImages, TheCapsKeepTheirWidthAtAnyFill) {
    const auto texture = New<Texture2D>(30, 10);
    const auto sprite =
        New<Sprite>(texture, Engine::Rect(0, 0, 30, 10), Vector2(0.5f, 0.5f), 100, Vector4(10, 0, 10, 0));
    const auto image = ShowImage();
    image->SetSprite(sprite);
    const auto lefts = [&](float fill) {
        image->set_fillAmount(fill);
        image->Rebuild();
        std::vector<float> xs;
        const auto mesh = image->mesh();
        // The first vertex of each quad is on its left, and adding 50 moves the centred image to
        // 0..100. The very last vertex is on the right and closes the list.
        for (int i = 0; i < mesh->vertexCount(); i += 4) xs.push_back(mesh->GetVertex(i).position.x + 50);
        xs.push_back(mesh->GetVertex(mesh->vertexCount() - 1).position.x + 50);
        return xs;
    };
    using testing::ElementsAre;
    using testing::FloatEq;
    EXPECT_THAT(lefts(1), ElementsAre(0, 10, 90, 100));
    EXPECT_THAT(lefts(0.5f), ElementsAre(0, 10, 40, 50));
    EXPECT_THAT(lefts(0.1f), ElementsAre(0, FloatEq(5), FloatEq(5), FloatEq(10)));
    EXPECT_THAT(lefts(0), ElementsAre(0, 0, 0, 0));
    // This reads the mesh left by the fill of 0. The second and third quads still begin at the
    // sprite's inner borders, so a smaller fill narrows the quads without cropping the texture.
    const Vector4 inner = sprite->innerUV();
    EXPECT_FLOAT_EQ(image->mesh()->GetVertex(4).uv0.x, inner.x);
    EXPECT_FLOAT_EQ(image->mesh()->GetVertex(8).uv0.x, inner.z);
}

// A name found in spriteAssets takes effect at once and is matched without its extension:
// "Listed.png" finds the sprite named "Listed". Other names are loaded over some frames, hence the
// waiting loops. The last wait gives the "Other.png" load time to arrive, and its result must be
// dropped because a newer name was written.
TEST_F(ProgressImages, AListSpriteStaysUntilTheNextNameIsWritten) {
    const auto image = ShowImage();
    const auto listed = New<Sprite>(New<Texture2D>(4, 4));
    listed->set_name("Listed");
    image->spriteAssets = {listed};
    // The sprite is shared with Lua so that the script can compare identity and not just names.
    SetGlobal("listed", listed);
    PlayLua(R"(
        local image = root:GetComponent(XGUI.XProgressImage)
        image.spriteAssetName = "Bar.png"
        repeat wait() until image.sprite
        image.spriteAssetName = "Listed.png"
        assert(image.sprite == listed and image.spriteAssetName == "Listed.png")
        image.spriteAssetName = "Bar.png"
        repeat wait() until image.sprite and image.sprite ~= listed
        assert(image.sprite.name == "Bar" and image.spriteAssetName == "Bar.png")

        -- A load under way does not cover a list sprite written after it.
        image.spriteAssetName = "Other.png"
        image.spriteAssetName = "Listed.png"
        wait(10)
        assert(image.sprite == listed))");
}

} // namespace
