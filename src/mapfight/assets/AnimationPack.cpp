/*
 * Keeps the clips in a stored list and looks them up through a map made from it on the first
 * request, so entries have to be added before that.
 */
#include "mapfight/assets/AnimationPack.h"

Ref<AnimationPack::ClipMap> AnimationPack::clipMap() {
    if (!m_clipMap) {
        m_clipMap = New<ClipMap>();
        for (const AnimaData& entry : m_list)
            if (!m_clipMap->ContainsKey(entry.key)) m_clipMap->Add(entry.key, entry.clip);
    }
    return m_clipMap;
}

Ref<Engine::AnimationClip> AnimationPack::GetClip(const std::string& name) {
    const Ref<Engine::AnimationClip>* found = clipMap()->Find(name);
    return found ? *found : nullptr;
}

void AnimationPack::AddClip(const std::string& name, const Ref<Engine::AnimationClip>& clip) {
    const auto first =
        std::find_if(m_list.begin(), m_list.end(), [&](const AnimaData& entry) { return entry.key == name; });
    // With keys a, b, a, adding a again leaves b, a, a, the new entry last.
    if (first != m_list.end()) m_list.erase(first);
    m_list.push_back({name, clip});
}

void AnimationPack::Clean() {
    if (m_clipMap) m_clipMap->Clear();
    m_list.clear();
}
