/*
 * Holds the four particle layer numbers and shows or hides an object by comparing its layer with
 * the number for the level.
 */
#include "render/quality/ParticleLayers.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Layers.h"

using namespace Engine;

namespace {

struct Current {
    ParticleLayers layers{Layers::Find("Particle_High"), Layers::Find("Particle_Mid"), Layers::Find("Particle_Low"),
                          Layers::Find("Particle_SHide")};
};

GameStatic<Current> s_Current;

} // namespace

ParticleLayers& ParticleLayers::Get() {
    return s_Current->layers;
}

// Finer detail has the lower number, so a higher level starts showing from a lower one: at
// `Middle` an object on `mid` shows, one on `high` doesn't.
void ParticleLayers::Apply(QualityManager::QualityLevel level, SceneObject& object) const {
    switch (level) {
        using enum QualityManager::QualityLevel;
    case None: return object.SetActive(false);
    case SLow:
    case Low: return object.SetActive(object.layer() >= low);
    case Middle: return object.SetActive(object.layer() >= mid);
    case High:
    case Shigh: return object.SetActive(object.layer() >= high);
    default: return;
    }
}
