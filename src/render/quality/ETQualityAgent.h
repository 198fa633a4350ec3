#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {
class ParticleSystem;
}

namespace RUdar::Fight {

/// Scales one effect to a quality level. It shows or hides the children named "_high", "_mid", "_low" and "_slow", and
/// caps each particle system at a share of its authored count, the smaller the more particles the effect has.
class ETQualityAgent : public Engine::Behaviour {
public:
    /// The sum of the caps applied last, and the authored count from which the shares were chosen.
    int showPartices = 0;
    int defaultPartices = 0;
    /// The shares for levels up to 2, for 3, and from 4 on.
    float lowPrecent = 1;
    float normalPrecent = 1;
    float hightPrecent = 1;
    /// The type of the entity that it belongs to, 0 for the local player. With -1 the effect is shown whole.
    STORED int belongType = -1;
    /// The level applied last.
    int gameQuilty = -10;
    /// In a cut-scene inactive systems count too, and the shares are more generous.
    STORED bool isCgStory = false;

    /// A level of 0 or below counts as 2. The level applied last is applied again only by force.
    void ShowByQuality(int curQuleve, bool bforce = false);

private:
    struct Authored {
        Ref<Engine::ParticleSystem> system;
        int maxParticles;
    };

    void InitChilds();
    void UpdateVisible(int level);
    void UpdateGameObj(Engine::SceneObject& child, int level) const;
    bool Counts(const Authored& particles) const;
    void CheckPartices();
    void UpdatePartices(int level);
    void ForceLimitParticle(int quality, Engine::ParticleSystem& particle, int artValue);

    std::vector<Authored> m_particles;
    /// The object and the descendants that were active at the first call.
    std::vector<Ref<Engine::Transform>> allchilds;
};

} // namespace RUdar::Fight
