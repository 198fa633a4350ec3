#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "motion/SportLibrary.h"

/// Moves its object from where it is to a target, along curves over a progress from 0 to 1. Positions are local.
class CurveMotion : public Engine::Behaviour {
public:
    /// In `Simulation` someone else sets `currentTime` and calls SimulationUpdate.
    enum class UpdateMode { Update, Simulation };
    /// `Normal` follows the line to the target, with offsets; `D3` has a path of its own.
    enum class CurveType { Normal, D3 };

    /// When set, these receive the positions and the Euler angles in place of the transform.
    Engine::Event<void(Engine::Vector3 position)> onPositionSet;
    Engine::Event<void(Engine::Vector3 angles)> onRotateSet;

    STORED UpdateMode updateMode = UpdateMode::Update;
    STORED float currentTime = 0;
    STORED float totalTime = 0;
    /// When above 0, Play derives `totalTime` from the distance.
    STORED float speed = 0;
    STORED Engine::Vector3 startPos;
    STORED Engine::Vector3 targetPos;
    /// A moving target, which a `Normal` motion prefers to `targetPos`.
    STORED Ref<Engine::Transform> target;
    STORED bool isMotioning = false;
    /// The rotation curves turn the object, and Play makes the start the target too.
    STORED bool enableRotate = false;
    /// Fits a `D3` path to the real distance.
    STORED bool useCurveScale = false;
    STORED bool isBack = false;
    STORED bool isResetPosWhenDisable = false;
    STORED CurveType curveType = CurveType::Normal;

    STORED Engine::Curve curveForward, curveRight, curveUp;
    STORED Engine::Curve curveScaleX, curveScaleY, curveScaleZ;
    STORED Engine::Curve curve3DPosX, curve3DPosY, curve3DPosZ;
    STORED Engine::Curve curveRotateX, curveRotateY, curveRotateZ;
    /// Scales the offsets of a `Normal` motion, and the path of a `D3` one.
    STORED Engine::Vector3 mirror = Engine::Vector3::one();
    /// Templates carry it; it has no effect, since nothing draws the path.
    STORED bool drawGizmos = true;

    /// Unless both are 0, Play refuses a distance from `startPos` to `targetPos` that is not between them.
    STORED float minMotionDistance = 0;
    STORED float maxMotionDistance = 0;

    Ref<Engine::Transform> cacheTransform() const { return transform(); }

    /// Takes the curves of a library entry. An unknown one is logged and changes nothing.
    void SetSportData(int curveId);
    /// Starts from the object's present position, and puts it on the start of the curve at once.
    void Play();
    void ReCalcTime();
    /// Forgets the speed, the distance limits, `enableRotate` and the curves. A running motion goes on.
    void Resert();
    void SimulationUpdate();

    Engine::Vector3 GetMotionPos(float v) const;
    void GetMotionPos3DCurve(float v, OUT Engine::Vector3& resultPos, OUT Engine::Vector3& resultScale) const;
    Engine::Vector3 GetRotateByCurve(float v) const;
    void SetTransformValue(Engine::Vector3 pos);
    void SetTransformRotate(Engine::Vector3 rotate);

protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    void TakeCurves(const SportLibrary::SportCurve& curves);
    void UpdateInternal(float deltaTime);
    Engine::Vector3 Stretched(Engine::Vector3 point) const;
};

/// The name under which content gives an entity its curve motion.
class GMEntityMotion : public CurveMotion {};
