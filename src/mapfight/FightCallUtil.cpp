#include "mapfight/FightCallUtil.h"

#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"

#include <limits>
#include <utility>

namespace RUdar::Fight::Util {

namespace {

Engine::GameStatic<Ref<FightFrameUtil>> s_FrameUtil;
Engine::GameStatic<Ref<FightLateFrame>> s_LateFrame;

} // namespace

int NextFightId(int& localIndex) {
    const int next = localIndex == std::numeric_limits<int>::max() ? std::numeric_limits<int>::min() : localIndex + 1;
    localIndex = next == 0 ? 1 : next;
    return localIndex;
}

Ref<FightFrameUtil> FightFrameUtil::instance() {
    if (!*s_FrameUtil) *s_FrameUtil = New<FightFrameUtil>();
    return *s_FrameUtil;
}

Ref<FightLateFrame> FightLateFrame::instance() {
    if (!*s_LateFrame) *s_LateFrame = New<FightLateFrame>();
    return *s_LateFrame;
}

int FightCallUtil::AddEvent(const Call& actio, bool safe) {
    if (!actio) return 0;
    const int id = NextFightId(m_LocalIndex);
    m_Maplist.push_back({.id = id, .safe = safe, .type = 1, .callFun = actio});
    return id;
}

int FightCallUtil::NextFrameCall(const Call& actio) {
    if (!actio) return 0;
    const int id = NextFightId(m_LocalIndex);
    m_Maplist.push_back(
        {.id = id, .safe = true, .nextframeNum = Engine::Time::frameCount() + 1, .type = 2, .callFun = actio});
    return id;
}

void FightCallUtil::Remove(int gid) {
    if (gid == 0) return;
    const int index = IndexOf(gid);
    if (index < 0) return;
    m_Maplist.erase(m_Maplist.begin() + index);
    // An entry that removes itself or one before it must not make the walk skip the next one.
    if (m_Running && index <= *m_Running) --*m_Running;
}

void FightCallUtil::Remove2(const Call& actio) {
    for (int index = int(m_Maplist.size()) - 1; index >= 0; --index) {
        if (!(m_Maplist[size_t(index)].callFun == actio)) continue;
        m_Maplist.erase(m_Maplist.begin() + index);
        if (m_Running && index <= *m_Running) --*m_Running;
    }
}

int FightCallUtil::IndexOf(int id) const {
    for (size_t i = 0; i < m_Maplist.size(); ++i)
        if (m_Maplist[i].id == id) return int(i);
    return -1;
}

// The entry that ran is found again by its id: its callback may have removed entries before it, and removing "the
// entry at the index" would then stop an innocent one for good.
void FightCallUtil::DropRan(int id, int& index) {
    const int at = IndexOf(id);
    if (at < 0) return;
    m_Maplist.erase(m_Maplist.begin() + at);
    if (at <= index) --index;
}

void FightCallUtil::Update(float deltaTime, float time) {
    int index = 0;
    // A callback may run this queue's Update again, and an unguarded one may throw out of it.
    struct Running {
        int*& cursor;
        int* const outer;
        ~Running() { cursor = outer; }
    } const running{m_Running, std::exchange(m_Running, &index)};
    for (; index < int(m_Maplist.size()); ++index) {
        // A copy: the callback may change the list under the entry.
        const FFramCall entry = m_Maplist[size_t(index)];
        if (!entry.safe) {
            entry.callFun(deltaTime, time);
            continue;
        }
        try {
            if (entry.type == 1) {
                entry.callFun(deltaTime, time);
            } else if (entry.type == 2 && Engine::Time::frameCount() > entry.nextframeNum) {
                entry.callFun(deltaTime, time);
                DropRan(entry.id, index);
            }
        } catch (const std::exception& error) {
            DropRan(entry.id, index);
            // A script error's text ends with its traceback; host code has none to add.
            Engine::Log::Info(std::string("[FightCallUtil]  Update -> invoke error") + error.what());
        }
    }
}

} // namespace RUdar::Fight::Util
