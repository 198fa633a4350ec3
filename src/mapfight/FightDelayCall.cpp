/*
 * Keeps two game-wide lists of callbacks: calls that fall due after an interval, once or
 * repeatedly, and calls for every fixed step. Each list numbers its entries with its own counter,
 * so an id means nothing to the other list. Callbacks may change the lists while they run, which
 * is why the loops copy a callback before calling it.
 */
#include "mapfight/FightDelayCall.h"

#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Time.h"
#include "mapfight/FightCallUtil.h"

namespace RUdar::Fight::Util {

namespace {

constexpr float kDefaultInterval = 0.1f;

struct DelayState {
    DictionaryExt<int, FightDelayCall::FtDelyCall> maplist;
    // The first id is 2; 0 is never given out and means that nothing was added.
    int localIndex = 1;
    std::vector<int> needRemove;
};

struct FixedState {
    std::vector<FightFixedUpdateUtil::FramCall> maplist;
    int localIndex = 1;
};

Engine::GameStatic<DelayState> s_Delay;
Engine::GameStatic<FixedState> s_Fixed;

} // namespace

// With an interval of 0 at time 5, the first run is due at 5.1. A loopNum of 3 runs three times;
// one below 1 repeats until it is deleted or fails.
int FightDelayCall::DelayCall(const Call& actio, float inteval, int loopNum) {
    if (!actio) return 0;
    const int id = NextFightId(s_Delay->localIndex);
    const float interval = inteval > 0 ? inteval : kDefaultInterval;
    s_Delay->maplist.Set(id, {.id = id,
                              .callTime = interval + Engine::Time::time(),
                              .intervalTime = interval,
                              .loopNum = loopNum,
                              .loop = loopNum < 1,
                              .callFun = actio});
    return id;
}

void FightDelayCall::Delete(int gid) {
    if (gid != 0) s_Delay->maplist.Remove(gid);
}

void FightDelayCall::Update(float time) {
    DelayState& state = *s_Delay;
    state.needRemove.clear();
    for (int index = 0; index < state.maplist.Count(); ++index) {
        FtDelyCall* call = state.maplist.Find(state.maplist.GetKey(index));
        if (!call || time < call->callTime) continue;
        // Copied because the callback may delete the record that holds them.
        const int id = call->id;
        const Call callback = call->callFun;
        try {
            callback();
        } catch (const std::exception& error) {
            Engine::Log::Info(error.what());
            // A failure ends even a repeating call.
            state.needRemove.push_back(id);
        }
        // The callback may have deleted its own record, or others.
        call = state.maplist.Find(id);
        if (!call) continue;
        if (call->loop) {
            // Counted from this pass, not from the due time: a call due at 5.1 that runs at 5.15
            // with interval 0.1 is next due at 5.25, so delays are not made up for.
            call->callTime = call->intervalTime + time;
        } else if (--call->loopNum < 1) {
            state.needRemove.push_back(id);
        } else {
            call->callTime = call->intervalTime + time;
        }
    }
    // Finished and failed records go after the walk, which runs by index.
    for (const int id : state.needRemove) state.maplist.Remove(id);
}

int FightDelayCall::count() {
    return s_Delay->maplist.Count();
}

int FightDelayCall::localIndex() {
    return s_Delay->localIndex;
}

int FightFixedUpdateUtil::AddEvent(const Call& actio) {
    if (!actio) return 0;
    const int id = NextFightId(s_Fixed->localIndex);
    s_Fixed->maplist.push_back({id, actio});
    return id;
}

void FightFixedUpdateUtil::Remove(int id) {
    if (id != 0) std::erase_if(s_Fixed->maplist, [&](const FramCall& entry) { return entry.id == id; });
}

void FightFixedUpdateUtil::Remove2(const Call& actio) {
    std::erase_if(s_Fixed->maplist, [&](const FramCall& entry) { return entry.callFun == actio; });
}

// Has no guard: an exception ends the pass and reaches the caller. Entries added by a callback
// still run in the same pass.
void FightFixedUpdateUtil::Fixedupdate() {
    for (size_t i = 0; i < s_Fixed->maplist.size(); ++i) {
        const Call callback = s_Fixed->maplist[i].callFun;
        callback();
    }
}

int FightFixedUpdateUtil::count() {
    return int(s_Fixed->maplist.size());
}

} // namespace RUdar::Fight::Util
