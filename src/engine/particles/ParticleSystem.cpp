#include "engine/particles/ParticleSystem.h"

#include "engine/base/Error.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <bit>
#include <span>

namespace Engine {
namespace {

/// Holds whatever content or scripts ask for.
constexpr int kParticleCeiling = 100'000;
constexpr double kShortestRound = 0.01;
/// A long advance is cut into steps, so that the maximum count acts on the way as it does in play.
constexpr double kLongestStep = 0.1;
constexpr double kMostSteps = 64;

EngineStatic<Registry<ParticleSystem>> s_Enabled;
const FrameTask s_Advance(Phase::Particles, &ParticleSystem::AdvanceAll);

void Move(ParticleList::Motion& particle, float seconds, const Vector3& acceleration) {
    particle.position += (particle.velocity + acceleration * (seconds / 2)) * seconds;
    particle.velocity += acceleration * seconds;
}

bool IsDead(const ParticleList::Life& life) {
    return !(life.age < life.lifetime);
}

/// A step with acceleration -0 moves otherwise than one with 0, so they are told apart.
bool SameBits(const Vector3& a, const Vector3& b) {
    return std::bit_cast<std::array<uint32_t, 3>>(a) == std::bit_cast<std::array<uint32_t, 3>>(b);
}

} // namespace

Particle ParticleList::operator[](size_t index) const {
    const size_t at = m_First + CheckedIndex(static_cast<long long>(index), size());
    const Life& life = m_Lives[at];
    const Motion& motion = m_Motions[at];
    const Look& look = m_Looks[at];
    return {.position = m_HoldsStarts ? motion.position + motion.velocity * life.age : motion.position,
            .velocity = motion.velocity,
            .age = life.age,
            .lifetime = life.lifetime,
            .startSize = look.startSize,
            .rotation = look.rotation + look.spin * life.age,
            .spin = look.spin};
}

void ParticleList::Add(const Life& life, Motion motion, const Look& look) {
    // The dead make room, so that the arrays grow only with the living.
    if (m_Lives.size() == m_Lives.capacity()) {
        Settle();
        if (m_First > 0) DropDeadRun();
    }
    if (m_NotedHoldsStarts) motion.position -= motion.velocity * life.age;
    m_Lives.push_back(life);
    m_Motions.push_back(motion);
    m_Looks.push_back(look);
}

void ParticleList::Clear() {
    m_Lives.clear();
    m_Motions.clear();
    m_Looks.clear();
    m_First = 0;
    m_NoteCount = 0;
    m_HoldsStarts = m_NotedHoldsStarts;
}

void ParticleList::Step(float seconds, const Vector3& acceleration) {
    if (m_NoteCount == kMostNotes || (m_NoteCount > 0 && !SameBits(acceleration, m_NotedAcceleration))) Settle();
    if (m_NoteCount == 0) {
        m_NotedAcceleration = acceleration;
        m_NotedHoldsStarts = acceleration.x == 0 && acceleration.y == 0 && acceleration.z == 0;
    }
    m_Notes[m_NoteCount++] = {seconds, static_cast<uint32_t>(m_Lives.size())};
}

bool ParticleList::HasAtLeast(int most) const {
    if (most <= 0) return true;
    // The dead that have not been dropped only ever make this too many.
    if (m_Lives.size() - m_First < size_t(most)) return false;
    return size() >= size_t(most);
}

void ParticleList::Settle() const {
    if (m_NoteCount == 0) return;
    // Particles born after the first step were born in its form, so only those before it can change form.
    const size_t older = m_Notes[0].born;
    if (m_HoldsStarts != m_NotedHoldsStarts) HoldStartPositions(m_NotedHoldsStarts, older);
    for (const Note& note : std::span(m_Notes.data(), m_NoteCount)) {
        if (!m_NotedHoldsStarts) {
            for (size_t at = m_First; at < note.born; ++at) Move(m_Motions[at], note.seconds, m_NotedAcceleration);
        }
        for (size_t at = m_First; at < note.born; ++at) m_Lives[at].age += note.seconds;
    }
    m_NoteCount = 0;
    RemoveDead();
}

void ParticleList::HoldStartPositions(bool start, size_t end) const {
    m_HoldsStarts = start;
    for (size_t at = m_First; at < end; ++at) {
        Motion& motion = m_Motions[at];
        motion.position += motion.velocity * (start ? -m_Lives[at].age : m_Lives[at].age);
    }
}

void ParticleList::RemoveDead() const {
    while (m_First < m_Lives.size() && IsDead(m_Lives[m_First])) ++m_First;
    // Most steps end no other life, and then nothing is written.
    size_t kept = std::find_if(m_Lives.begin() + m_First, m_Lives.end(), IsDead) - m_Lives.begin();
    for (size_t at = kept; at < m_Lives.size(); ++at) {
        if (IsDead(m_Lives[at])) continue;
        m_Lives[kept] = m_Lives[at];
        m_Motions[kept] = m_Motions[at];
        m_Looks[kept] = m_Looks[at];
        ++kept;
    }
    m_Lives.resize(kept);
    m_Motions.resize(kept);
    m_Looks.resize(kept);
    if (m_First > 0 && 2 * size_t(m_First) >= m_Lives.size()) DropDeadRun();
}

void ParticleList::DropDeadRun() const {
    m_Lives.erase(m_Lives.begin(), m_Lives.begin() + m_First);
    m_Motions.erase(m_Motions.begin(), m_Motions.begin() + m_First);
    m_Looks.erase(m_Looks.begin(), m_Looks.begin() + m_First);
    m_First = 0;
}

template <class Action> void ParticleSystem::ForEachSystem(bool withChildren, Action action) {
    RequireAlive();
    if (!withChildren) return action(*this);
    static std::vector<Ref<ParticleSystem>> s_Systems;
    GetComponentsInChildren(false, s_Systems);
    for (const Ref<ParticleSystem>& system : s_Systems) action(*system);
    s_Systems.clear();
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        const bool resumes = system.m_IsPaused && !system.m_Particles.empty();
        if (!system.m_IsEmitting && !resumes) system.StartEmission();
        system.m_IsPaused = false;
        system.m_SimulatedTo.reset();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) { system.m_IsPaused = true; });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system.m_IsEmitting = false;
        system.m_IsPaused = false;
        system.m_SimulatedTo.reset();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& system) {
        system.m_Particles.Clear();
        system.m_SimulatedTo.reset();
    });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEachSystem(withChildren, [&](ParticleSystem& system) { system.SimulateAlone(seconds, restart); });
}

void ParticleSystem::AdvanceAll() {
    // An advance runs no script.
    s_Enabled->ForEachUnheld([](ParticleSystem& system) {
        if (system.isPlaying()) system.Advance(Time::deltaTime());
    });
}

void ParticleSystem::OnEnable() {
    s_Enabled->Add(this);
    if (playAutomatically) Play(false);
}

void ParticleSystem::OnDisable() {
    s_Enabled->Remove(this);
    Stop(false);
    Clear(false);
}

void ParticleSystem::StartEmission() {
    m_IsEmitting = true;
    m_Time = 0;
    m_Owed = 0;
}

// A caller that simulates to a later time in every frame gets the same particles moving on, not a fresh random set.
void ParticleSystem::SimulateAlone(double seconds, bool restart) {
    const bool continues = restart && m_SimulatedTo && *m_SimulatedTo <= seconds;
    if (restart && !continues) {
        m_Particles.Clear();
        StartEmission();
    }
    Advance(continues ? seconds - *m_SimulatedTo : seconds);
    m_SimulatedTo = restart ? std::optional(seconds) : std::nullopt;
    m_IsPaused = true;
}

void ParticleSystem::Advance(double seconds) {
    const double scaled = seconds * simulationSpeed;
    if (!(scaled > 0) || !std::isfinite(scaled)) return;

    // Whatever is born earlier than one lifetime before the end would be dead by then.
    const double longestLife = std::max({0.0f, lifetime.min, lifetime.max});
    const double visible = std::min(scaled, longestLife + kLongestStep);
    // Nothing moves the emitter while its particles advance, so its transform is asked once.
    const Vector3 acceleration = Acceleration();
    if (visible < scaled) Step(scaled - visible, false, acceleration);
    const double steps = std::min(std::ceil(visible / kLongestStep), kMostSteps);
    for (int step = 0; step < steps; ++step) Step(visible / steps, emissionEnabled, acceleration);
}

void ParticleSystem::Step(double seconds, bool emits, const Vector3& acceleration) {
    m_Particles.Step(static_cast<float>(seconds), acceleration);
    if (!m_IsEmitting) return;

    const double from = std::max(m_Time - startDelay, 0.0);
    m_Time += seconds;
    const double now = m_Time - startDelay;
    // A system whose looping is switched off finishes the round that it is in.
    const double round = std::max(kShortestRound, static_cast<double>(duration));
    const double end = looping ? now : std::min(now, (std::floor(from / round) + 1) * round);
    if (!looping && now >= (std::floor(from / round) + 1) * round) m_IsEmitting = false;
    if (!emits || !(end > from)) return;
    EmitBursts(from, end, now, acceleration);
    EmitAtRate(from, end, now, acceleration);
}

void ParticleSystem::EmitAtRate(double from, double to, double now, const Vector3& acceleration) {
    if (!(emissionRate > 0) || !std::isfinite(emissionRate)) return;
    const double owedBefore = m_Owed;
    const double owed = owedBefore + (to - from) * emissionRate;
    m_Owed = owed - std::floor(owed);
    for (int born = 1; born <= std::min<double>(owed, kParticleCeiling); ++born) {
        const double birth = from + (born - owedBefore) / emissionRate;
        if (!Emit(static_cast<float>(now - birth), acceleration)) return;
    }
}

void ParticleSystem::EmitBursts(double from, double to, double now, const Vector3& acceleration) {
    const double round = std::max(kShortestRound, static_cast<double>(duration));
    for (const ParticleBurst& burst : bursts) {
        if (!(burst.time >= 0 && burst.time < round)) continue;
        double birth = burst.time + std::ceil((from - burst.time) / round) * round;
        for (int left = kParticleCeiling; birth < to && left > 0; birth += round, --left) {
            for (int born = 0; born < burst.count && left > 0; ++born, --left) {
                if (!Emit(static_cast<float>(now - birth), acceleration)) return;
            }
        }
    }
}

bool ParticleSystem::Emit(float age, const Vector3& acceleration) {
    if (m_Particles.HasAtLeast(std::min(maxParticles, kParticleCeiling))) return false;
    const EmitterSample start = SampleShape(shape, m_Random);
    ParticleList::Motion motion{.position = start.position, .velocity = start.direction * Draw(startSpeed)};
    const ParticleList::Life life{.age = age, .lifetime = Draw(lifetime)};
    const ParticleList::Look look{.startSize = Draw(startSize), .rotation = Draw(startRotation), .spin = Draw(spin)};
    if (worldSpace) {
        motion.position = transform()->TransformPoint(motion.position);
        motion.velocity = transform()->TransformVector(motion.velocity);
    }
    Move(motion, age, acceleration);
    if (life.age < life.lifetime) m_Particles.Add(life, motion, look);
    return true;
}

Vector3 ParticleSystem::Acceleration() const {
    // Nothing to turn or scale: asking the emitter would compute its world pose, in a phase that needs it for no other
    // reason.
    if (gravity.x == 0 && gravity.y == 0 && gravity.z == 0) return {};
    const Ref<Transform> emitter = transform();
    // Scaled with the emitter in both spaces, so that a smaller copy of an effect keeps its form.
    return worldSpace ? gravity * std::abs(emitter->lossyScale().x) : emitter->InverseTransformDirection(gravity);
}

float ParticleSystem::Draw(const ParticleRange& range) {
    return range.max > range.min ? range.min + (range.max - range.min) * DrawFraction(m_Random) : range.min;
}

} // namespace Engine
