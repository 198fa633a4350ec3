/*
 * Lends out sound players: Get builds the scene object if a player has none, and Release stops the
 * player before parking it, inactive, below the home object.
 */
#include "media/audio/XAudioPool.h"

Ref<XAudioObject> XAudioPool::Get() {
    const Ref<XAudioObject> player = m_Players.Get();
    if (player->sceneObject())
        player->sceneObject()->SetActive(true);
    else
        player->Init(Engine::SceneObject::Create(""));
    return player;
}

void XAudioPool::Release(const Ref<XAudioObject>& player) {
    player->Release();
    if (player->sceneObject()) {
        player->transform()->SetParent(m_Home);
        player->sceneObject()->SetActive(false);
    }
    m_Players.Release(player);
}
