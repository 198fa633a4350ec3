#pragma once

#include "engine/scene/Behaviour.h"

/// A motion test: moves its object along its forward direction in segments of uniformly accelerated motion, one after
/// another, at the physics step. An immediate-mode panel starts a run, shows how long it has moved and puts the object
/// back where it began.
class ShiftingTest : public Engine::Behaviour {
public:
    /// One segment of a run, in game seconds and units.
    struct ShitingData {
        float V0 = 1;
        float accelerate = 1;
        float endTime = 0;
        float startTime = 0;
        float speed = 0;
    };

    /// One segment each: initial speed, acceleration and duration, whole thousandths separated by ",".
    STORED std::vector<std::string> sparams;
    /// The segments still to come in this run.
    std::vector<ShitingData> items;
    Ref<Engine::Transform> mtransform;
    /// Where the object was when the component started.
    Engine::Vector3 borthPos;
    /// A run is in progress.
    bool EnableB = false;
    /// Seconds of motion in this run.
    float startTotalTime = 0;

    /// What the start button does: the segments follow each other from now. An entry that is not three whole numbers
    /// fails with an error that names it, and the run does not start.
    void StartRun();
    /// What the reset button does.
    void ResetRun();

private:
    static constexpr float kThousandths = 1000;
    static constexpr int kTimeFieldLength = 20;

    void OnStart() override;
    void OnFixedUpdate() override;
    void OnImmediateGui() override;
};
