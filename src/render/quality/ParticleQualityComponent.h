#pragma once

#include "engine/scene/Behaviour.h"
#include "render/QualityManager.h"

/// Makes the objects of its hierarchy that lie on the particle layers follow the quality level. It learns the level
/// through XSInterface, and hides them all while that is not installed.
class ParticleQualityComponent : public Engine::Behaviour {
public:
    using QualityLevel = QualityManager::QualityLevel;

    /// Whether the objects are collected by a routine.
    STORED bool async = true;

private:
    void OnStart() override;
    void OnDestroy() override;

    void OnQualityChange(int last, int current);
    void UpdateQuality();
    void AddChildNode(const Ref<Engine::Transform>& child);
    void FindAll(const Ref<Engine::Transform>& node);
    Engine::Routine FindAllAsync(Ref<Engine::Transform> node);

    std::vector<Ref<Engine::SceneObject>> m_List;
    QualityLevel m_QualityLevel = QualityLevel::None;
};
