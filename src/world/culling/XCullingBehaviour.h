#pragma once

#include "world/culling/XCullingGroup.h"

/// For trying a culling group out in a scene: keeps its object in `group`, and tints the object's renderer from green
/// in the nearest band to red in the farthest.
class XCullingBehaviour : public Engine::Behaviour, public XCullingGroup::ICulling {
public:
    STORED float radius = 1;
    STORED Ref<XCullingGroup> group;

    Ref<XCullingGroup> cullingGroup() const override { return m_CullingGroup; }
    void set_cullingGroup(const Ref<XCullingGroup>& value) override { m_CullingGroup = value; }
    void OnXCullingVisible(bool /*visible*/) override {}
    void OnXCullingDistance(int lod, int lodMax) override;
    std::string ToString() const override { return Behaviour::ToString(); }

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    Ref<XCullingGroup> m_CullingGroup;
};
