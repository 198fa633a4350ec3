#pragma once

#include "engine/scene/Time.h"
#include "mapfight/FightDelayCall.h"
#include "mapfight/effects/FightEffects.h"

#include <utility>
#include <vector>

namespace RUdar::Fight {

/// Released effects of one kind, kept for reuse and disposed after 40 seconds of game time idle.
template <class T> class ScriptPool {
public:
    static constexpr float kIdleSeconds = 40;

    /// The oldest idle effect, or a new one.
    Ref<T> Pop() {
        Ref<T> effect;
        if (loops.empty()) {
            effect = New<T>();
        } else {
            effect = loops.front();
            loops.erase(loops.begin());
        }
        effect->inPool = false;
        return effect;
    }

    /// Parks and resets the effect. One already in a pool is left alone.
    void Push(const Ref<T>& effect) {
        if (!effect || effect->inPool) return;
        effect->disposeTime = Engine::Time::time() + kIdleSeconds;
        effect->Dead();
        effect->Reset();
        loops.push_back(effect);
        effect->inPool = true;
        if (checkId == 0) checkId = Util::FightDelayCall::DelayCall([this] { CheckDispose(); }, 1, 0);
    }

    /// Disposes the effects idle past their time; the check ends once the pool is empty.
    void CheckDispose() {
        const float now = Engine::Time::time();
        // A disposal may push effects back, so the list is split before anything is disposed.
        std::vector<Ref<T>> expired;
        std::erase_if(loops, [&](const Ref<T>& effect) {
            if (effect->disposeTime >= now) return false;
            expired.push_back(effect);
            return true;
        });
        for (const Ref<T>& effect : expired) effect->Dispose();
        if (loops.empty()) StopCheck();
    }

    void Dispose() {
        const std::vector<Ref<T>> idle = std::exchange(loops, {});
        for (const Ref<T>& effect : idle) effect->Dispose();
        StopCheck();
    }

    int count() const { return int(loops.size()); }

private:
    void StopCheck() {
        Util::FightDelayCall::Delete(checkId);
        checkId = 0;
    }

    std::vector<Ref<T>> loops;
    int checkId = 0;
};

/// The fight's two script pools, made on first use. Nothing in the fight takes from `flyPool`.
class FtEffectScriptPools {
public:
    HOST_ONLY static ScriptPool<AloneEffect>& alonePool();
    HOST_ONLY static ScriptPool<BezierFlyEffect>& flyPool();
};

} // namespace RUdar::Fight
