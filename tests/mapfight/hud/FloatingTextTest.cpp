// Floating combat texts: creation over a fighter's head anchor, movement, fading, pooling and hiding.

#include "tests/mapfight/MapFightFixture.h"

namespace {

// Builds on FighterFixture because a text is placed by a fighter's name, so a test needs a named
// entity before its first Create.
class FloatingTexts : public Testing::FighterFixture {
protected:
    // The template loads in the background, so `texts` polls until a copy can be had, destroys
    // that probe and returns it only as a true value that ends the wait. Settings are written one
    // frame after the group is instantiated and so replace the values it started with. The group's
    // nName, "damage", is the key that manager:Create looks up. `anchored` returns the entity
    // first and its head transform second.
    FloatingTexts() {
        RunLua(R"(
            function texts(settings)
                awake()
                local desk = Scene.MapftingAssets.instance
                desk:PreLoadFightText("ft_damage.prefab")
                await(function()
                    local copy = desk:GetFtTextObj("ft_damage.prefab")
                    if copy then copy:Destroy() end
                    return copy
                end)
                local root = Engine.Templates.FromJson([[{"name": "fight_texts", "rect": {"size": [1280, 720]},
                    "components": {"Ft_HUDTextManager": {}},
                    "children": [{"name": "damage", "rect": {},
                                  "components": {"Ft_HUDText": {"nName": "damage",
                                                                "fontTemplateName": "ft_damage.prefab"}}}]}]]):Instantiate()
                frames(1)
                local group = root.transform:Find("damage"):GetComponent(Host.Ft_HUDText)
                for key, value in pairs(settings or {}) do group[key] = value end
                return Host.Ft_HUDTextManager.instance, group
            end
            function anchored(name)
                local e = entity(1, name)
                return e, e.HeadBarTransfrom
            end)");
    }
};

// Each text is its own expected font size, so the joined string shows at once which label went
// wrong. With fontSize 30 and scale 1.25 the size is 37.5, which becomes the even 38. "heal" has
// no group and "nobody" has no entity, so two of the four requests leave a label. Label names
// number the creations, while sorting puts the later, smaller one first.
TEST_F(FloatingTexts, RoundFontSizesToEvenAndDropTextsWithoutAnAnchorOrGroup) {
    PlayLua(R"(
        local manager, group = texts()
        anchored("a")
        manager:Create("damage", "62", "a", 1.25, 1, "me")
        group.fontSize = 30
        manager:Create("damage", "38", "a", 1.25, 1, "me")
        manager:Create("heal", "x", "a", 1, 1, "me")
        manager:Create("damage", "x", "nobody", 1, 1, "me")
        same(group.count, 2)
        local sizes = {}
        for _, label in ipairs(group.sceneObject:GetComponentsInChildren(Host.Ft_Text, true)) do
            sizes[#sizes + 1] = label.text.fontSize .. ":" .. label.text.text .. ":" .. label.ftname
        end
        table.sort(sizes)
        same(table.concat(sizes, " "), "38:38:ft___2 62:62:ft___1")
        assert(manager:autoDirection("damage")); assert(not manager:autoDirection("heal")))");
}

// The label is fetched while alive and kept, so that its state can be read after it retires. Speed
// is sampled as the difference between two frames near age 1.5, where it must be 2 units along x
// and none along y; `last` is nil in the first frame, which therefore gives no sample. A retired
// label is invisible, has an empty belongKey and waits in the pool, from which the later "7" takes
// it.
TEST_F(FloatingTexts, ALabelMovesAlongItsDirectionAndRetiresAfterFading) {
    PlayLua(R"(
        local manager, group = texts({FadeSpeed = 50, FadeDelayTime = 1})
        local e, anchor = anchored("a")
        local born = Util.FtTime.time
        manager:Create("damage", "12", "a", 1, 4, "me")
        local label = group.sceneObject:GetComponentInChildren(Host.Ft_Text, true)
        local last, moves = nil, {}
        repeat
            frames(1)
            local at = label.transform.localPosition
            local age = Util.FtTime.time - born
            if last and math.abs(age - 1.5) < 0.011 then moves[#moves + 1] = {at.x - last.x, at.y - last.y} end
            last = at
        until group.count == 0
        near(Util.FtTime.time - born, 2.8, 0.03)
        near(moves[1][1], 2, 0.05); near(moves[1][2], 0)
        assert(not label.visible)
        same(group.idleCount, 1); same(label.belongKey, "")

        -- A refused text takes no label from the pool.
        for _, gone in ipairs({nil, Engine.SceneObject("gone").transform}) do
            if gone then gone.sceneObject:DestroyImmediate() end
            group:Create("lost", gone, 1, 1, "me")
            same(group.idleCount, 1); same(group.count, 0)
        end

        -- Reused from the pool; an anchor that goes retires its label.
        manager:Create("damage", "7", "a", 1, 1, "me")
        same(group.idleCount, 0)
        anchor.sceneObject:Destroy()
        frames(2)
        same(group.count, 0))");
}

// Hide must act within the call: the label is already idle on the next line. The block is kept by
// more than the active flag, since switching the group's object off and on does not lift it; only
// "4", created after Show, counts. The last wait ends once CleanAll has led to an empty pool, so
// no idle label may linger for good.
TEST_F(FloatingTexts, HidingRetiresTheLabelsAndBlocksNewOnesUntilShown) {
    PlayLua(R"(
        local manager, group = texts({destroyTime = 1})
        anchored("a")
        manager:Create("damage", "1", "a", 1, 1, "me")
        manager:Hide()
        same(group.count, 0); same(group.idleCount, 1)
        manager:Create("damage", "2", "a", 1, 1, "me")
        same(group.count, 0)
        group.sceneObject:SetActive(false); group.sceneObject:SetActive(true)
        manager:Create("damage", "3", "a", 1, 1, "me")
        same(group.count, 0)
        manager:Show()
        manager:Create("damage", "4", "a", 1, 1, "me")
        same(group.count, 1)
        group:CleanAll()
        await(function() return group.idleCount == 0 end))");
}

} // namespace
