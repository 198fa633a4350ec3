#pragma once

#include "engine/base/List.h"
#include "engine/scene/Behaviour.h"

/// A load test: in bursts at random intervals it adds a thousand to two thousand empty objects under "MyGoods" and
/// calls registered actions at random, five a burst, until its bursts are used up. The objects stay until the
/// component is destroyed. With no action registered it does nothing at all.
class CreateRandomGoods : public Engine::Behaviour {
public:
    /// Every object spawned so far; none before the first burst.
    Ref<Engine::List<Ref<Engine::SceneObject>>> objs;
    /// The parent of the spawned objects, under the component's object.
    Ref<Engine::Transform> node;
    /// Game seconds to the next burst.
    float time = 0;
    /// The size of the last burst.
    int randomNum = 1;
    bool isStart = true;
    /// The actions to call; scripts fill it.
    Ref<Engine::List<Engine::Callback<void()>>> functionList = New<Engine::List<Engine::Callback<void()>>>();
    /// The last action picked.
    int methodIndex = 0;
    /// Bursts left.
    int holeTime = 20;

    /// Kept for the scenes that call it; the objects go with the component.
    void ReleaseObjects() {}

private:
    static constexpr int kFewestObjects = 1000;
    static constexpr int kMostObjects = 1999;
    static constexpr int kCallsPerBurst = 5;

    void OnUpdate() override;
    void OnDestroy() override;
    void Burst();
};
