/*
 * Tests story components that act on things outside their own object: the player entity, a
 * bubble's canvas group, lines tied to avatar bones, and objects placed in the scene. Each test is
 * one Lua script that builds its objects, adds the component through `make` and asserts on what
 * changed elsewhere. The fixture's constructor defines `make`, so it exists before a test body
 * runs.
 */
#include "tests/story/StoryFixture.h"

namespace {

class StoryReach : public Testing::StoryFixture {
protected:
    // The story content is needed because the bubble test also loads Showcase.prefab.
    StoryReach() : WithStory(Testing::StoryContent()) {
        RunLua(Testing::kStoryHelpers);
        // `make` keeps the object inactive until its fields are set, so that activation already
        // sees them. It returns the object as well, which lets a test switch it off again.
        RunLua(R"(
            function make(class, fields)
                local object = Engine.SceneObject("Story")
                object:SetActive(false)
                local made = object:AddComponent(class)
                for key, value in pairs(fields) do made[key] = value end
                object:SetActive(true)
                return made, object
            end
        )");
    }
};

// The stub player logs its calls in order, so one joined string checks names, numbers and
// sequence. The argument "x" is no number and arrives as 0. The two `func = 1` components differ
// only in their argument count, and together they give a single SetRotationV.
TEST_F(StoryReach, EntityCallsReadTheirNumbersWithoutLocaleAndSceneObjectsAreSwitchedAndPutBack) {
    PlayLua(R"lua(
        local calls = {}
        FightRoleData = {localPlayer = {
            SetPosition = function(self, x, y, z) table.insert(calls, string.format("SetPosition(%g, %g, %g)", x, y, z)) end,
            SendPosToServer = function(self) table.insert(calls, "SendPosToServer") end,
            centity = {SetRotationV = function(self, a, b, c) table.insert(calls, string.format("SetRotationV(%g, %g, %g)", a, b, c)) end}}}
        make(Host.XSCallEntityFunc, {func = 0, args = {"1.5", "2", "x"}})
        make(Host.XSCallEntityFunc, {func = 1, args = {"90"}})
        make(Host.XSCallEntityFunc, {func = 1, args = {"90", "1"}})
        frames(1)
        assert(table.concat(calls, " ") == "SetPosition(1.5, 2, 0) SendPosToServer SetRotationV(0, 90, 0)",
               table.concat(calls, " "))
    )lua");
}

// At z 35.6 the bubble has half its alpha and the full SIZE_MAX scale of 1.8; at z 5 it is opaque
// and scaled to 0.6.
TEST_F(StoryReach, BubblesFadeAndGrowWithDistanceAndLinesFollowTheShowcaseBones) {
    // The broken node lacks a target child and stands first in listNode, so it must not keep the
    // good node behind it from working. The good node's `cons` stays nil until playing the
    // showcase has brought in an avatar.
    PlayLua(R"lua(
        local camera = Engine.SceneObject("Camera").transform
        local target = Engine.SceneObject("Talker").transform
        local group = Engine.SceneObject("Group"):AddComponent(Engine.CanvasGroup)
        local bubble, object = make(Host.XSStoryTalkBuble, {camera = camera, target = target, canvasGroup = group,
                                                           fadeSpeed = 0})
        assert(bubble.SIZE_MAX == 1.8 or math.abs(bubble.SIZE_MAX - 1.8) < 1e-6)
        target.position = Engine.Vector3(0, -2, 35.6)
        frames(1)
        near(group.alpha, 0.5, 0.001)
        near(object.transform.localScale.x, 1.8, 0.001)
        target.position = Engine.Vector3(0, -2, 5)
        frames(1)
        near(group.alpha, 1, 0.001)
        near(object.transform.localScale.x, 0.6, 0.001)

        local show = load("Showcase.prefab"):Instantiate():GetComponent(Host.XStoryAvatarChangeControl)
        local function node(name, withTarget)
            local root = Engine.SceneObject(name)
            local line = root:AddComponent(Engine.LineRenderer)
            if withTarget then
                local goal = Engine.SceneObject("target")
                goal.transform.parent = root.transform
                goal:AddComponent(Engine.ParentConstraint)
            end
            return {boneName = "Bip001 Head", tran = root.transform}, line
        end
        local broken = node("Broken", false)
        local good, line = node("Good", true)
        local effect = make(Host.XStoryLineEffect, {control = show, listNode = {broken, good}})
        frames(1)
        assert(effect.listNode[2].cons == nil, "no avatar yet: nothing drawn")
        show.sceneObject:GetComponent(Engine.PlayableDirector):Play()
        frames(3)
        local head = show:GetSklPart("player", "Bip001 Head")
        assert(head and effect.listNode[2].cons:GetSource(0).transform == head)
        assert(line.positionCount == 2 and line:GetPosition(1) == Engine.Vector3(0, 0, 0))
        near(effect.listNode[2].cons.transform.position.y, head.position.y, 0.001)
    )lua");
}

// Switching `object` off is what triggers the revert: type 1 had turned the lamp off, and m_Revert
// turns it on again.
TEST_F(StoryReach, ASceneObjectIsRestartedAndLeftAsItWas) {
    PlayLua(R"lua(
        local root = Engine.SceneObject("XScene")
        local lamp = Engine.SceneObject("Lamp")
        lamp.transform.parent = root.transform
        Host.XSInterface.gameInterface = nil
        local switch, object = make(Host.XSSceneObjectActive, {objectRelative = "Lamp", type = 1, m_Revert = true})
        assert(not lamp.activeSelf and switch.onFirst)
        object:SetActive(false)
        assert(lamp.activeSelf)
        local again = make(Host.XSSceneObjectActive, {objectRelative = "Lamp", type = 2, m_Revert = true})
        assert(lamp.activeSelf and again.target == lamp)
    )lua");
}

} // namespace
