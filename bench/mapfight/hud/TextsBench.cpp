/*
 * Compares the CPU time of frames in which floating texts and stretched links follow swaying
 * anchors with that of one plain component making the same conversions and transform writes. Each
 * measurement builds a fixture, fills it, steps it a few frames and then times short rounds. The
 * two sides take turns and the smallest time of each is kept, while the allocations of the fight's
 * frames are summed and averaged. Both sides move their anchors with the same swaying component,
 * so that motion costs the same in each.
 */
#include "bench/support/Bench.h"
#include "engine/content/Templates.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "mapfight/hud/EntityHeadBarBones.h"
#include "tests/mapfight/MapFightFixture.h"

namespace {

constexpr int kAnchors = 60;
constexpr int kTexts = 300;
constexpr int kLinks = 100;
/// Each side is the best of many short rounds, and is measured this many times, by turns with the other, each in a
/// world of its own: the machine is sometimes much slower for a second or more, longer than one side's measure.
constexpr int kFramesPerRound = 5;
constexpr int kRounds = 60;
constexpr int kTurns = 5;

/// Sways the anchors, the same in both runs.
class Sway : public Engine::Behaviour {
public:
    std::vector<Ref<Engine::Transform>> anchors;

private:
    void OnUpdate() override {
        // Anchors stand ten to a row and swing one unit either way, each with its own phase:
        // anchor 23 swings about x = -4 at z = 8.
        const float t = Engine::Time::time();
        for (size_t i = 0; i < anchors.size(); ++i)
            anchors[i]->set_position({float(i % 10) * 2 - 10 + std::sin(t + float(i)), 3, float(i / 10) * 2 + 4});
    }
};

/// The work of the texts and links without the fight: the same conversions and writes, from one component.
class PlainLabels : public Engine::Behaviour {
public:
    std::vector<Ref<Engine::Transform>> anchors, labels, links;
    Ref<Engine::Transform> canvas;
    Ref<Engine::Camera> ui;

private:
    void OnUpdate() override {
        const Ref<Engine::Camera> camera = Engine::Camera::main();
        // A world point passes through the main camera to the screen, becomes a share of that
        // view, and is then put on the interface camera's screen before it turns into a point of
        // the canvas. The step through the viewport keeps the result right when the two cameras'
        // pixel sizes differ.
        for (size_t i = 0; i < labels.size(); ++i) {
            const Engine::Vector3 screen = camera->WorldToScreenPoint(anchors[i % anchors.size()]->position());
            const Engine::Vector3 viewport = camera->ScreenToViewportPoint(screen);
            const Engine::Vector3 back = ui->ViewportToScreenPoint(viewport);
            Engine::Vector2 local;
            Engine::RectGeometry::ScreenPointToLocalPoint(canvas, {back.x, back.y}, ui, local);
            labels[i]->set_localPosition({local.x, local.y + 1, 0});
        }
        for (size_t i = 0; i < links.size(); ++i) {
            const Engine::Vector3 from = anchors[i % anchors.size()]->position();
            const Engine::Vector3 to = anchors[(i + 7) % anchors.size()]->position();
            // The position comes first because LookAt aims from where the transform stands. Once
            // the link faces the far end, stretching along z is enough: a distance of 6 gives a
            // scale of 3.
            links[i]->set_position(from);
            links[i]->LookAt(to);
            links[i]->set_localScale({1, 1, Engine::Vector3::Distance(from, to) / 2});
        }
    }
};

/// The interface camera that the texts look through.
Ref<Engine::Camera> AddInterfaceCamera() {
    const Ref<Engine::SceneObject> eye = Engine::SceneObject::Create("GUICamera");
    eye->set_tag("GUICamera");
    eye->transform()->set_position({0, 0, -10});
    return eye->AddComponent<Engine::Camera>();
}

class Texts : public Testing::FighterFixture {
public:
    double FrameSeconds() {
        Step(5);
        return Bench::CpuSeconds([this] { Step(kFramesPerRound); }, kRounds) / kFramesPerRound;
    }

private:
    void TestBody() override {}
};

/// A frame of the same work done by one plain component.
double PlainFrame() {
    Texts texts;
    const Ref<Engine::SceneObject> root =
        Engine::Templates::FromJson(R"({"rect": {"size": [1280, 720]}})")->Instantiate();
    const auto sway = root->AddComponent<Sway>();
    const auto labels = root->AddComponent<PlainLabels>();
    labels->canvas = root->transform();
    labels->ui = AddInterfaceCamera();
    for (int i = 0; i < kAnchors; ++i) sway->anchors.push_back(Engine::SceneObject::Create("anchor")->transform());
    // This copies the list, so it must follow the loop that fills it; an empty copy would make the
    // index modulo zero in PlainLabels.
    labels->anchors = sway->anchors;
    for (int i = 0; i < kTexts; ++i) {
        const Ref<Engine::SceneObject> label = Engine::SceneObject::Create("label");
        label->transform()->set_parent(root->transform());
        labels->labels.push_back(label->transform());
    }
    for (int i = 0; i < kLinks; ++i) labels->links.push_back(Engine::SceneObject::Create("link")->transform());
    return texts.FrameSeconds();
}

/// A frame of the fight's texts and links; adds the allocations of a steady frame to `allocations`.
double FightFrame(int64_t& allocations) {
    Texts texts;
    AddInterfaceCamera();
    // The script first asks for a text copy for up to 100 frames until the preloaded template
    // yields one. Text 60 wraps round to a1, and 300 texts give each of the 60 entities five.
    // After 100 more frames the asserts demand that all 300 texts are still counted and all 100
    // links have a transform, so that an emptier scene is not timed. Doubled braces stand for
    // single ones in fmt.
    texts.PlayLua(fmt::format(R"(
        awake()
        local desk = Scene.MapftingAssets.instance
        desk:PreLoadFightText("ft_damage.prefab")
        frames(1)
        for _ = 1, 100 do
            local copy = desk:GetFtTextObj("ft_damage.prefab")
            if copy then copy:Destroy() break end
            frames(1)
        end
        root = Engine.Templates.FromJson([[{{"name": "fight_texts", "rect": {{"size": [1280, 720]}},
            "components": {{"Ft_HUDTextManager": {{}}}},
            "children": [{{"name": "damage", "rect": {{}},
                          "components": {{"Ft_HUDText": {{"nName": "damage", "fontTemplateName": "ft_damage.prefab"}}}}}}]}}]]):Instantiate()
        frames(1)
        anchors = {{}}
        for i = 1, {0} do anchors[i] = entity(1, "a" .. i) end
        for i = 1, {1} do Host.Ft_HUDTextManager.instance:Create("damage", tostring(i), "a" .. (i % {0} + 1), 1, i % 8 + 1, "") end
        local keyed = Host.RUdar.Fight.MapftingEffectsAssets.instance
        for i = 1, {2} do
            keyed:PlayLinkEffect("hit_fx.prefab", anchors[i % {0} + 1].HeadBarTransfrom,
                                 anchors[(i + 7) % {0} + 1].HeadBarTransfrom, 1, 2, -1, false)
        end
        for _ = 1, 100 do frames(1) end
        local group = root.transform:Find("damage"):GetComponent(Host.Ft_HUDText)
        assert(group.count == {1}, group.count)
        local placed = 0
        for i = 1, {2} do if keyed:GetEffect("hit_fx.prefab_" .. i).transform then placed = placed + 1 end end
        assert(placed == {2}, placed))",
                              kAnchors, kTexts, kLinks));
    const Ref<Engine::SceneObject> swayRoot = Engine::SceneObject::Create("sway");
    const auto sway = swayRoot->AddComponent<Sway>();
    // Looked up by the names that the script gave its entities, from a1 to a60, so swaying these
    // bones moves what the texts and links follow.
    for (int i = 1; i <= kAnchors; ++i) sway->anchors.push_back(EntityHeadBarBones::GetBone("a" + std::to_string(i)));
    const double seconds = texts.FrameSeconds();
    allocations += Bench::Allocations([&] { texts.Step(); });
    return seconds;
}

} // namespace

BENCH(FloatingTextsAndLinksOverMovingAnchors) {
    // Infinity gives way to the first measured time, so no turn needs special treatment.
    double plain = std::numeric_limits<double>::infinity(), fight = plain;
    int64_t allocations = 0;
    for (int turn = 0; turn < kTurns; ++turn) {
        plain = std::min(plain, PlainFrame());
        fight = std::min(fight, FightFrame(allocations));
    }
    Bench::Compare("a frame of 300 floating texts and 100 stretched links over 60 moving anchors, against a plain "
                   "component",
                   fight * 1e3, plain * 1e3, "ms", 1.5);
    Bench::Report("allocations in a steady frame of 300 floating texts and 100 links", double(allocations) / kTurns, "",
                  0);
}
