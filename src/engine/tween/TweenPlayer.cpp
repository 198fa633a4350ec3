/*
 * Steps the registered tweens in the frame's tween phase and keeps an index of them by target. The
 * list holds the tweens through Ref, but the index holds bare pointers, so a tween has to leave it
 * through Unindex before it goes away.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

namespace Engine {
namespace {

EngineStatic<TweenPlayer> s_Player;

const FrameTask s_Advance(Phase::Tweens, [] {
    if (TweenPlayer* player = s_Player.IfMade()) player->Advance();
});

} // namespace

TweenPlayer& TweenPlayer::Get() {
    return *s_Player;
}

void TweenPlayer::Unindex(Tween& tween) {
    if (TweenPlayer* player = s_Player.IfMade()) player->RemoveFromIndex(tween);
}

TweenPlayer::~TweenPlayer() {
    for (const Ref<Tween>& tween : m_Tweens) tween->Kill();
}

void TweenPlayer::Index(Tween& tween) {
    if (const Object* target = tween.target().get()) m_ByTarget[target].push_back(&tween);
}

void TweenPlayer::RemoveFromIndex(Tween& tween) {
    const auto entry = m_ByTarget.find(tween.target().get());
    if (entry == m_ByTarget.end()) return;
    std::erase(entry->second, &tween);
    if (entry->second.empty()) m_ByTarget.erase(entry);
}

void TweenPlayer::Advance() {
    // What the callbacks make waits for the next frame.
    const size_t count = m_Tweens.size();
    // Goes by position because a callback may add tweens and reallocate the vector. Erasing waits
    // until the loop is over.
    for (size_t i = 0; i < count; ++i) {
        Tween& tween = *m_Tweens[i];
        // A sequence seeks its own tweens, so stepping them here would advance them twice.
        if (!tween.isAlive() || tween.m_Sequence) continue;
        tween.Advance(tween.m_IsUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    std::erase_if(m_Tweens, [](const Ref<Tween>& tween) { return !tween->isAlive(); });
}

std::vector<Ref<Tween>> TweenPlayer::Live() const {
    std::vector<Ref<Tween>> live;
    std::ranges::copy_if(m_Tweens, std::back_inserter(live), [](const Ref<Tween>& tween) { return tween->isAlive(); });
    return live;
}

std::vector<Ref<Tween>> TweenPlayer::Of(const Object* target) const {
    const auto entry = m_ByTarget.find(target);
    if (entry == m_ByTarget.end()) return {};
    // The copy holds Refs, so a caller can kill these tweens while the index entry shrinks.
    return {entry->second.begin(), entry->second.end()};
}

} // namespace Engine
