/*
 * Collects the objects on the particle layers below this one and switches them whenever the
 * quality level changes. The level is read before collecting starts, because each object is
 * switched as soon as it is found. Later changes go over the collected list again.
 */
#include "render/quality/ParticleQualityComponent.h"

#include "engine/scene/Transform.h"
#include "render/XSInterface.h"
#include "render/quality/ParticleLayers.h"

using namespace Engine;

void ParticleQualityComponent::OnStart() {
    if (const auto& game = XSInterface::gameInterface) {
        m_QualityLevel = QualityLevel(game->GetQualityLevel());
        game->AddQualityEvent({this, &ParticleQualityComponent::OnQualityChange});
    }
    if (async)
        StartRoutine(FindAllAsync(transform()));
    else
        FindAll(transform());
}

void ParticleQualityComponent::OnDestroy() {
    m_List.clear();
    if (const auto& game = XSInterface::gameInterface)
        game->RemovieQualityEvent({this, &ParticleQualityComponent::OnQualityChange});
}

// Ignores both arguments and asks the interface for the level again.
void ParticleQualityComponent::OnQualityChange(int, int) {
    m_QualityLevel = QualityLevel(XSInterface::gameInterface->GetQualityLevel());
    UpdateQuality();
}

void ParticleQualityComponent::UpdateQuality() {
    // Walks a copy, so the loop holds even if switching an object alters the list.
    for (const Ref<SceneObject>& object : std::vector(m_List)) {
        if (object) ParticleLayers::Get().Apply(m_QualityLevel, *object);
    }
}

void ParticleQualityComponent::AddChildNode(const Ref<Transform>& child) {
    const ParticleLayers& layers = ParticleLayers::Get();
    const Ref<SceneObject> object = child->sceneObject();
    // Relies on `high` being the smallest and `sHide` the largest of the four numbers.
    if (object->layer() < layers.high || object->layer() > layers.sHide) return;
    m_List.push_back(object);
    layers.Apply(m_QualityLevel, *object);
}

void ParticleQualityComponent::FindAll(const Ref<Transform>& node) {
    for (const Ref<Transform>& found : node->GetComponentsInChildren<Transform>(true)) {
        if (found) AddChildNode(found);
    }
}

// Goes depth first, taking the child list before the node itself is switched. If the level changes
// midway, objects found afterwards get the new one from `m_QualityLevel`.
Routine ParticleQualityComponent::FindAllAsync(Ref<Transform> node) {
    const std::vector<Ref<Transform>> children = node->GetChildren();
    AddChildNode(node);
    for (const Ref<Transform>& child : children) {
        if (child) co_await FindAllAsync(child);
    }
}
