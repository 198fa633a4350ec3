/*
 * Applies a quality level to one effect in two passes over lists gathered at the first call.
 * Children are switched by the marks in their names first, because the particle count that follows
 * looks at which systems are active in the hierarchy. That count picks a row of shares, and the
 * caps are worked out from the authored values, not the current ones, so repeated level changes
 * don't compound.
 */
#include "render/quality/ETQualityAgent.h"

#include "engine/base/Strings.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace RUdar::Fight {
namespace {

constexpr int kNoEntity = -1;
constexpr int kLow = 2;
constexpr int kMiddle = 3;
// The smallest int, so a `>=` test against it holds for every level and every count.
constexpr int kAny = std::numeric_limits<int>::min();

struct NameRule {
    const char* mark;
    int lowestLevel;
};

// The first mark found decides, so a name holding both "_high" and "_low" follows "_high". "_slow"
// doesn't match "_low", as the underscore is part of the mark.
constexpr NameRule kNameRules[] = {{"_high", 4}, {"_mid", 3}, {"_low", 2}, {"_slow", kAny}};

struct Shares {
    int fromCount;
    float low, normal, high;
};

// Rows run from the largest threshold down, since the first one reached wins: 250 particles skip
// 401 and 301 and take the 201 row.
constexpr Shares kEffectShares[] = {{401, 0.15f, 0.2f, 0.5f},
                                    {301, 0.2f, 0.35f, 0.7f},
                                    {201, 0.35f, 0.5f, 0.9f},
                                    {101, 0.5f, 0.7f, 1},
                                    {kAny, 0.7f, 0.9f, 1}};
constexpr Shares kStoryShares[] = {{1001, 0.3f, 0.6f, 1}, {501, 0.7f, 0.8f, 1}, {kAny, 0.8f, 0.9f, 1}};

// Each table must end with a `kAny` row; without a match the end iterator would be dereferenced.
Shares SharesFor(std::span<const Shares> table, int count) {
    return *std::ranges::find_if(table, [&](const Shares& row) { return count >= row.fromCount; });
}

} // namespace

void ETQualityAgent::ShowByQuality(int curQuleve, bool bforce) {
    const Ref<ETQualityAgent> self(this);
    InitChilds();
    const int level = curQuleve > 0 ? curQuleve : kLow;
    if (level == gameQuilty && !bforce) return;
    UpdateVisible(level);
    CheckPartices();
    UpdatePartices(level);
    gameQuilty = level;
}

// Must run before the first cap is applied, as it records each system's `maxParticles` as the
// authored value. Systems on inactive objects are included, because a later level may show them.
void ETQualityAgent::InitChilds() {
    if (!allchilds.empty()) return;
    allchilds = GetComponentsInChildren<Transform>();
    for (const Ref<ParticleSystem>& system : GetComponentsInChildren<ParticleSystem>(true))
        m_particles.push_back({system, system->maxParticles});
}

void ETQualityAgent::UpdateVisible(int level) {
    for (const Ref<Transform>& child : std::vector(allchilds)) {
        if (child) UpdateGameObj(*child->sceneObject(), level);
    }
}

// A child without any mark keeps its present state.
void ETQualityAgent::UpdateGameObj(SceneObject& child, int level) const {
    if (belongType == kNoEntity) return child.SetActive(true);
    const std::string name = Strings::ToLower(child.name());
    for (const NameRule& rule : kNameRules) {
        if (name.find(rule.mark) != std::string::npos) return child.SetActive(level >= rule.lowestLevel);
    }
}

bool ETQualityAgent::Counts(const Authored& particles) const {
    return particles.system && (isCgStory || particles.system->sceneObject()->activeInHierarchy());
}

void ETQualityAgent::CheckPartices() {
    defaultPartices = 0;
    for (const Authored& particles : m_particles) {
        if (Counts(particles)) defaultPartices += particles.maxParticles;
    }
    const Shares shares =
        isCgStory ? SharesFor(kStoryShares, defaultPartices) : SharesFor(kEffectShares, defaultPartices);
    lowPrecent = shares.low;
    normalPrecent = shares.normal;
    hightPrecent = shares.high;
}

void ETQualityAgent::UpdatePartices(int level) {
    showPartices = 0;
    for (const Authored& particles : m_particles) {
        if (Counts(particles)) ForceLimitParticle(level, *particles.system, particles.maxParticles);
    }
}

// Rounds up, so a small system keeps at least one particle: with 250 authored in an ordinary
// effect, level 3 gives 0.5, and a system of 25 gets 13.
void ETQualityAgent::ForceLimitParticle(int quality, ParticleSystem& particle, int artValue) {
    const float share = quality > kMiddle ? hightPrecent : quality == kMiddle ? normalPrecent : lowPrecent;
    particle.maxParticles = belongType == kNoEntity ? artValue : Math::CeilToInt(share * float(artValue));
    showPartices += particle.maxParticles;
}

} // namespace RUdar::Fight
