/*
 * Enabling with playAutomatically set drops delayed starts still waiting from an earlier run, then
 * starts the items afresh; each delayed item waits in a routine of its own.
 */
#include "story/components/AnimPlay.h"

using namespace Engine;

void AnimPlay::OnEnable() {
    if (!playAutomatically) return;
    StopAllRoutines();
    Play();
}

void AnimPlay::Play() {
    const std::vector<AnimItem> items = playAnims;
    for (const AnimItem& item : items) {
        if (item.playTime > 0)
            StartRoutine(PlayLater(item.anim, item.playTime), "PlayLater");
        else if (item.anim)
            item.anim->Play();
    }
}

Routine AnimPlay::PlayLater(Ref<ClipPlayer> anim, float delay) {
    co_await Seconds(delay);
    if (anim) anim->Play();
}
