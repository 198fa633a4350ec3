/*
 * Counts game time down in OnUpdate and lets Burst spawn objects and call actions each time it
 * runs out. Burst makes the parent and the list on first use; OnDestroy drops both.
 */
#include "diagnostics/tools/rigs/CreateRandomGoods.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"

using namespace Engine;

void CreateRandomGoods::OnUpdate() {
    if (!isStart || !functionList || functionList->Count() == 0) return;
    time -= Time::deltaTime();
    if (time > 0) return;
    Burst();
    // An action that empties the list ends Burst early, but the burst still counts: the 20th takes
    // holeTime from 1 to 0.
    if (--holeTime == 0) isStart = false;
    time = Random::Range(0.1f, 1.0f);
}

void CreateRandomGoods::Burst() {
    if (!node) {
        node = SceneObject::Create("MyGoods")->transform();
        node->SetParent(transform(), false);
    }
    if (!objs) objs = New<List<Ref<SceneObject>>>();
    randomNum = Random::RangeInt(kFewestObjects, kMostObjects + 1);
    for (int made = 0; made < randomNum; ++made) {
        const Ref<SceneObject> object = SceneObject::Create();
        object->transform()->SetParent(node, false);
        objs->Add(object);
    }
    for (int call = 0; call < kCallsPerBurst; ++call) {
        // The actions may change the list.
        if (functionList->Count() == 0) return;
        methodIndex = Random::RangeInt(0, functionList->Count());
        // A copy, as the action may remove its own entry while it runs.
        const Callback<void()> action = (*functionList)[methodIndex];
        action();
    }
}

void CreateRandomGoods::OnDestroy() {
    if (!objs) return;
    if (node) node->sceneObject()->DestroyImmediate();
    node = nullptr;
    objs = nullptr;
}
