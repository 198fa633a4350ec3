#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Map.h"
#include "engine/scene/Behaviour.h"
#include "world/movement/SceneHooks.h"

#include <unordered_set>

namespace BigWorld {
class GMEntity;
}
namespace Engine {
class Collider;
class NavigationLink;
} // namespace Engine

/// A jump gate of the open world. It tells the local player and task robots when they step into its collider's bounds,
/// once for each stay, and gives the curve along which they then jump.
class AutoJumpPoint : public Engine::Behaviour, public BigWorld::JumpGate {
public:
    enum class CurveType { Normal, D3 };
    using GateMap = Engine::Map<int, Ref<AutoJumpPoint>>;
    using Vector3 = Engine::Vector3;

    /// By the code that they had when created. A second gate of one code is logged, and takes over when the first goes.
    PROPERTY static Ref<GateMap> JumpPoints();

    STORED CurveType curveType = CurveType::Normal;
    /// The library curve that is copied each time the gate is enabled; -1 for none.
    STORED int curveId = -1;
    /// `Normal`: the share of the way to the target, and the offsets from that line.
    STORED Engine::Curve curveForward, curveRight, curveUp;
    /// `D3`: the positions themselves.
    STORED Engine::Curve curve3DPosX, curve3DPosY, curve3DPosZ;
    /// Factors for the offsets and for the `D3` positions.
    STORED Vector3 mirror = Vector3::one();

    STORED int configCode() const override { return m_ConfigCode; }
    void set_configCode(int code) { m_ConfigCode = code; }
    STORED bool isUseCurve() const override { return m_IsUseCurve; }
    void set_isUseCurve(bool use) { m_IsUseCurve = use; }
    STORED bool isRecordCurve() const override { return m_IsRecordCurve; }
    void set_isRecordCurve(bool record) { m_IsRecordCurve = record; }
    STORED Vector3 startPos() const override { return m_StartPos; }
    void set_startPos(const Vector3& position) { m_StartPos = position; }
    STORED Vector3 targetPos() const override { return m_TargetPos; }
    void set_targetPos(const Vector3& position) { m_TargetPos = position; }
    /// The object's navigation link, if it has one.
    Ref<Engine::NavigationLink> nvOffLink() const { return m_Link; }

    Vector3 CurveMove(float time) override;
    /// Without a forward curve the offsets count from the origin.
    Vector3 GetMotionPos(float v) const;
    /// Zero unless all three curves have keys.
    void GetMotionPos3DCurve(float v, OUT Vector3& resultPos) const;
    /// An unknown id is logged and changes nothing.
    void SetSportData(int curveId);
    /// Clears the six curves.
    void Resert();

    void DetectionInAABB(const Ref<BigWorld::GMEntity>& entity);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    int m_ConfigCode = 0;
    int m_RegisteredCode = 0;
    bool m_IsUseCurve = false;
    bool m_IsRecordCurve = false;
    Vector3 m_StartPos;
    Vector3 m_TargetPos;
    Ref<Engine::NavigationLink> m_Link;
    Ref<Engine::Collider> m_collider;
    std::unordered_set<int> m_EntitiesInside;
};
