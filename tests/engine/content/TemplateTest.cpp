/*
 * Templates are built from JSON text, copied with Instantiate or by another template, and compared
 * with what the text asks for. References in the text are paths, ids or asset names, and the
 * checks follow them to see whether they lead into the copy or to a shared asset. Other tests work
 * out rectangles against a parent, match error messages with the place of the mistake, and look up
 * built-in assets with and without an archive in front of them.
 */
#include "engine/content/BuiltinResources.h"
#include "engine/content/Templates.h"
#include "engine/scene/Layers.h"
#include "tests/engine/content/ContentSamples.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using namespace Samples;
using testing::ElementsAre;

using TemplateTest = Testing::EngineFixture;

TEST_F(TemplateTest, BuildsATreeWhoseReferencesLeadIntoEachCopy) {
    // The list is static and outlives a test, so it is emptied first; that it is still empty after
    // FromJson shows that building a template records no call.
    Marker::s_Calls.clear();
    const Ref<SceneObject> original = Templates::FromJson(R"({
        // A comment, and /* another */ in a text: "//" stays.
        "layer": "UI", "tag": "a//b", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
        "components": {"Marker": [{"speed": 5, "points": [".", "Arm/Hand", "#hand/.."], "other": "Arm"},
                                  {"enabled": false, "mask": ["Default", "UI"], "any": "Arm@Marker"}]},
        "children": [{"name": "Arm", "active": false, "components": {"Marker": {"object": "/Arm/Hand", "other": ".."}},
                      "children": [{"name": "Hand", "id": "hand"}]}]
    })",
                                                          "Doll");
    EXPECT_TRUE(Marker::s_Calls.empty());

    const Ref<SceneObject> doll = original->Instantiate();
    const Ref<Transform> root = doll->transform(), arm = root->Find("Arm"), hand = arm->Find("Hand");
    EXPECT_EQ(doll->name(), "Doll(Clone)");
    EXPECT_EQ(doll->tag(), "a//b");
    EXPECT_EQ(doll->layer(), Layers::Find("UI"));
    // The point is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0, 0) and moved by
    // (1, 2, 3).
    EXPECT_EQ(root->TransformPoint({0, 0, 1}), Vector3(3, 2, 3));
    EXPECT_FALSE(arm->sceneObject()->activeSelf());

    // Passing true takes in inactive objects, which Arm's marker needs; the root's two markers
    // come first and Arm's is the third.
    const std::vector<Ref<Marker>> markers = doll->GetComponentsInChildren<Marker>(true);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_EQ(markers[0]->speed(), 5);
    // Hand is reached by its path, and "#hand/.." goes from the node with that id up to its
    // parent, Arm.
    EXPECT_THAT(markers[0]->points, ElementsAre(root, hand, arm));
    EXPECT_EQ(markers[0]->other, markers[2]);
    EXPECT_FALSE(markers[1]->enabled());
    EXPECT_EQ(markers[1]->mask, Layers::Mask({"Default", "UI"}));
    EXPECT_EQ(markers[1]->any, markers[2]);
    EXPECT_EQ(markers[2]->object, hand->sceneObject());
    EXPECT_EQ(markers[2]->other, markers[0]);
}

TEST_F(TemplateTest, ANodeCopiesAnotherTemplateAndChangesOnlyTheCopy) {
    const Ref<Archive> archive = Open({{"Body.prefab", R"({"components": {"Marker": {"speed": 2, "object": "Hand"}},
                                                           "children": [{"name": "Hand"}]})"},
                                       {"Sword.prefab", R"({"position": [0, 1, 0]})"}});
    // The names "models/Body.glb" and "body" both reach Body.prefab, so folder, extension and
    // letter case do not count in the lookup.
    const Ref<SceneObject> knight = Templates::FromJson(R"({"template": "models/Body.glb",
        "components": {"Marker": {"mask": 4, "other": "Body.prefab", "points": ["Hand/Sword"]}},
        "edit": {"Hand": {"scale": 3, "children": [{"template": "Sword.prefab"}]}}})",
                                                        "Knight");

    const Ref<SceneObject> body = archive->Load<SceneObject>("body");
    // One marker means that the node's entry changed the copied component; speed 2 stays from the
    // body and mask 4 comes from the node.
    ASSERT_EQ(knight->GetComponents<Marker>().size(), 1u);
    const Ref<Marker> marker = knight->GetComponent<Marker>();
    EXPECT_EQ(knight->name(), "Knight");
    EXPECT_EQ(marker->speed(), 2);
    EXPECT_EQ(marker->mask, 4);
    EXPECT_EQ(marker->object->transform(), knight->transform()->Find("Hand"));
    // "Body.prefab" names the asset, so this leads to the shared template, whereas the copied
    // "Hand" reference leads into the knight.
    EXPECT_EQ(marker->other, body->GetComponent<Marker>());
    // The sword's y of 1 is multiplied by the edited scale 3 of its parent, Hand.
    EXPECT_EQ(marker->points.at(0)->position(), Vector3(0, 3, 0));
    EXPECT_EQ(body->GetComponent<Marker>()->mask, 0);
    EXPECT_EQ(body->transform()->Find("Hand")->childCount(), 0);
}

TEST_F(TemplateTest, RectanglesAreLaidOutAgainstTheirParents) {
    const Ref<SceneObject> panel = Templates::FromJson(R"({"rect": {"size": [200, 100]}, "children": [
        {"rect": "stretch"}, {"rect": {"stretch": [10, 20, 30, 40]}},
        {"rect": {"anchor": [1, 1], "pivot": [1, 1], "position": [-5, -5], "size": [20, 10]}}]})")
                                       ->Instantiate();
    const auto area = [&](int child) {
        const std::vector<Vector3> corners = panel->transform()->GetChild(child)->GetWorldCorners();
        return Vector4(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    };
    EXPECT_EQ(area(0), Vector4(-100, -50, 100, 50));
    // The insets are left, bottom, right and top: -100 + 10, -50 + 20, 100 - 30 and 50 - 40.
    EXPECT_EQ(area(1), Vector4(-90, -30, 70, 10));
    // The anchor is the panel's corner (100, 50); the offset puts the pivot, the top right corner,
    // at (95, 45), and the size reaches back to (75, 35).
    EXPECT_EQ(area(2), Vector4(75, 35, 95, 45));
}

TEST_F(TemplateTest, AMistakeNamesItsPathAndLeavesNothingBehind) {
    // The last text breaks on its third line, which is reported only if the line break inside the
    // comment is counted too.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"children": [{}, {"postion": [0, 0, 0]}]})", "$.children[1].postion: unknown key"},
        {R"({"children": [5]})", "$.children[0]: expected an object"},
        {R"({"components": {"Markre": {}}})", "$.components.Markre: there is no component"},
        {R"({"components": {"Marker": [{"other": "."}, {"sped": 1}]}})",
         "$.components.Marker[1].sped: Marker has no such"},
        {R"({"components": {"Marker": {"points": ["Arm"]}}})", "$.components.Marker.points[0]: there is no object"},
        {R"({"components": {"Marker": {"text": "a.txt"}}})", "$.components.Marker.text: there is no TextAsset"},
        {R"({"layer": "Nowhere"})", "$.layer: expected a number or the name of a layer"},
        {R"({"edit": {"Arm": {}}})", "$.edit.Arm: "},
        {R"({"id": "a", "children": [{"id": "a"}]})", "$.children[0].id: another node"},
        {"{\n/* a\nb */ \"name\": }", "line 3"},
    };
    // Taken before the failures, so a node that was built before the mistake was met and then kept
    // would show as a difference.
    const int64_t objects = Counted::LiveCount();
    for (const auto& [text, message] : cases)
        EXPECT_THAT([text = text] { Templates::FromJson(text); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr(message)));
    EXPECT_EQ(Counted::LiveCount(), objects);
}

TEST_F(TemplateTest, BuiltInResourcesNeedNoArchive) {
    const Ref<TextAsset> layers = BuiltinResources::Load<TextAsset>("Layers");
    EXPECT_THAT(layers->text(), testing::HasSubstr("Default"));
    EXPECT_FALSE(BuiltinResources::Load<SceneObject>("layers"));
    EXPECT_FALSE(BuiltinResources::Load("ayers"));

    const Ref<AssetRequest> request = BuiltinResources::LoadAsync("layers.json");
    Step();
    EXPECT_EQ(request->asset(), layers);

    // An archive entry hides the built-in asset of the same name, unless the reference starts with
    // "builtin:".
    Open({{"layers.json", "hides it"}});
    const auto text = [](std::string_view reference) {
        const std::string json = fmt::format(R"({{"components": {{"Marker": {{"text": "{}"}}}}}})", reference);
        const Ref<SceneObject> holder = Templates::FromJson(json);
        return holder->GetComponent<Marker>()->text;
    };
    EXPECT_NE(text("layers.json"), layers);
    EXPECT_EQ(text("builtin:layers.json"), layers);
}

} // namespace
