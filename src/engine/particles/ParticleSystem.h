#pragma once

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/base/Vector3.h"
#include "engine/particles/EmitterShape.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <optional>
#include <random>

namespace Engine {

/// Each particle draws its own value from between the two. With `max` not above `min`, all get `min`.
struct ParticleRange {
    float min = 0;
    float max = 0;
};

/// Particles born all at once, in every round of a looping system.
struct ParticleBurst {
    /// Seconds into the round.
    float time = 0;
    int count = 0;
};

struct HOST_ONLY Particle {
    /// In the emitter's space, or the world's when the system has `worldSpace` set.
    Vector3 position;
    Vector3 velocity;
    float age = 0;
    float lifetime = 0;
    float startSize = 0;
    /// Degrees about the view axis.
    float rotation = 0;
    float spin = 0;
};

/// A system's particles, oldest first, kept in three arrays so that a step walks as few cache lines as it can: their
/// lives, which every step reads and writes, their motions, and what only drawing reads. While the system has no
/// acceleration, a motion holds the position at age 0, which the velocity carries on from, and steps leave it alone.
/// The angle follows from the spin and the age in the same way.
///
/// A step is only noted, and the particles take the steps noted since their birth when they are next read, counted or
/// given room, or when the notes run out: a system that nothing reads between frames, as when nothing is drawn, walks
/// its particles once in many frames, and one that is drawn walks them just before the drawing reads them. Each
/// particle takes the same steps in the same order as it would at once, so it dies in the same step and has the same
/// age and place. Every read settles the list first, so none sees a step half taken.
class HOST_ONLY ParticleList {
public:
    class Iterator {
    public:
        Particle operator*() const { return (*m_List)[m_Index]; }
        Iterator& operator++() {
            ++m_Index;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        friend class ParticleList;
        Iterator(const ParticleList& list, size_t index) : m_List(&list), m_Index(index) {}

        const ParticleList* m_List;
        size_t m_Index;
    };

    size_t size() const {
        Settle();
        return m_Lives.size() - m_First;
    }
    bool empty() const { return size() == 0; }
    Particle operator[](size_t index) const;
    Particle front() const { return (*this)[0]; }
    Particle back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, size()}; }

    struct Life {
        float age = 0;
        float lifetime = 0;
    };
    struct Motion {
        Vector3 position;
        Vector3 velocity;
    };
    struct Look {
        float startSize = 0;
        /// At birth, in degrees.
        float rotation = 0;
        float spin = 0;
    };

private:
    friend class ParticleSystem;

    /// A step not yet taken.
    struct Note {
        float seconds;
        /// The particles before this index take it; those born after it do not.
        uint32_t born;
    };
    /// Enough to cover many frames, few enough to keep the notes in two cache lines.
    static constexpr size_t kMostNotes = 16;

    /// `motion` holds the particle's position at its age.
    void Add(const Life& life, Motion motion, const Look& look);
    void Clear();
    /// Notes a step for every particle alive now; settling moves them on and drops those whose lives end.
    void Step(float seconds, const Vector3& acceleration);
    /// Whether `most` particles live, settling the list only when that many may.
    bool HasAtLeast(int most) const;
    /// Takes the noted steps and drops the dead.
    void Settle() const;
    /// Brings the particles before `end` to the given form.
    void HoldStartPositions(bool start, size_t end) const;
    /// Keeps the order of the rest.
    void RemoveDead() const;
    void DropDeadRun() const;

    // Mutable because reading settles the list; what it holds once settled depends only on the steps and births. The
    // arrays that only births and settling reach come first. What a step reads and writes comes last, just before the
    // system's own fields, so that the newest notes share a cache line with the lives' bounds, the acceleration and the
    // count, and the rest with the system's clock and the first settings (see ParticleSystem).
    mutable std::vector<Motion> m_Motions;
    mutable std::vector<Look> m_Looks;
    std::array<Note, kMostNotes> m_Notes;
    mutable std::vector<Life> m_Lives;
    Vector3 m_NotedAcceleration;
    mutable uint32_t m_NoteCount = 0;
    /// Those before this index are dead. The oldest mostly die first, and a run of them is dropped at once when it has
    /// grown as long as the rest or a birth needs its room.
    mutable uint32_t m_First = 0;
    /// Whether the motions hold positions at age 0, for the particles that have taken every step noted so far.
    mutable bool m_HoldsStarts = false;
    /// Whether the noted steps hold them so; births follow it. The notes share one acceleration.
    bool m_NotedHoldsStarts = false;
};

/// Emits and moves particles; a ParticleRenderer on the same object draws them. Hiding the object drops the particles,
/// and showing it starts the system over if `playAutomatically` is set.
///
/// `withChildren` extends an operation to the systems on all shown descendants.
class ParticleSystem : public Behaviour {
    // A frame reads the end of the list, these and the first settings, then `lifetime` and `gravity`: laid out in this
    // order, those are four cache lines, with the newest notes in the first and `gravity` at the end of the fourth.
    // Further fields here, or 8 bytes more in the list, would push `gravity` across into a fifth.
    ParticleList m_Particles;
    /// Seconds since emission was started, the delay included.
    double m_Time = 0;
    /// The fraction of a particle that the rate has accumulated.
    double m_Owed = 0;
    std::minstd_rand m_Random{static_cast<std::uint32_t>(instanceId()) * 2654435761u};
    bool m_IsEmitting = false;
    bool m_IsPaused = false;

public:
    /// Seconds of one round of emission.
    STORED float duration = 5;
    STORED bool looping = true;
    STORED float startDelay = 0;
    STORED bool playAutomatically = true;
    STORED float simulationSpeed = 1;
    /// No particle is born while this many live.
    STORED int maxParticles = 1000;
    /// Whether particles stay behind when the emitter moves.
    STORED bool worldSpace = false;

    STORED bool emissionEnabled = true;
    /// Particles per second.
    STORED float emissionRate = 10;
    STORED std::vector<ParticleBurst> bursts;
    STORED EmitterShape shape;

    STORED ParticleRange lifetime{5};
    STORED ParticleRange startSpeed{5};
    STORED ParticleRange startSize{1};
    /// Degrees, and degrees per second.
    STORED ParticleRange startRotation;
    STORED ParticleRange spin;
    STORED Color startColor = Color::white();
    /// An acceleration along the world's axes.
    STORED Vector3 gravity;
    /// Factors on the start values, from birth (0) to death (1). Without keys they are 1 and white.
    STORED Curve sizeOverLife;
    STORED Gradient colorOverLife;

    /// Whether time runs and more particles may come.
    bool isEmitting() const { return m_IsEmitting && !m_IsPaused; }
    /// Also true after emission has ended, until the last particle is gone.
    bool isPlaying() const { return !m_IsPaused && (m_IsEmitting || !m_Particles.empty()); }
    bool isPaused() const { return m_IsPaused; }
    int particleCount() const { return static_cast<int>(m_Particles.size()); }

    /// Resumes a paused system, and starts emission over in one that has stopped or run out.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    /// Ends emission; the particles live out their lives.
    void Stop(bool withChildren = true);
    /// Drops the live particles.
    void Clear(bool withChildren = true);
    /// Shows the system as it is `seconds` after its start (or, without `restart`, after now) and leaves it paused. The
    /// cost does not grow with the time.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    HOST_ONLY const ParticleList& particles() const { return m_Particles; }
    /// Advances every playing system by the frame's game time.
    HOST_ONLY static void AdvanceAll();

private:
    void OnEnable() override;
    void OnDisable() override;

    template <class Action> void ForEachSystem(bool withChildren, Action action);
    void StartEmission();
    void SimulateAlone(double seconds, bool restart);
    void Advance(double seconds);
    void Step(double seconds, bool emits, const Vector3& acceleration);
    void EmitAtRate(double from, double to, double now, const Vector3& acceleration);
    void EmitBursts(double from, double to, double now, const Vector3& acceleration);
    bool Emit(float age, const Vector3& acceleration);
    Vector3 Acceleration() const;
    float Draw(const ParticleRange& range);

    /// The argument of the last restarting Simulate, while nothing else has happened since.
    std::optional<double> m_SimulatedTo;
};

} // namespace Engine
