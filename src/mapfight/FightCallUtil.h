#pragma once

#include "engine/base/Event.h"
#include "engine/base/Ref.h"

#include <string>
#include <vector>

namespace RUdar::Fight::Util {

/// The next id of a queue of the map fight: ids only grow, wrap past the largest int and never become 0.
int NextFightId(int& localIndex);

/// A list of per-frame calls with ids, pumped by the fight driver at a fixed point of its step. Map-fight objects
/// register here instead of each having a component of their own, and remove what they added.
class FightCallUtil : public Engine::Counted {
public:
    using Call = Engine::Callback<void(float deltaTime, float time)>;

    /// One entry of the list.
    struct FFramCall {
        int id = 0;
        /// Runs inside a guard that drops it on its first failure.
        bool safe = false;
        /// For a run-once entry: the frame count at registration plus 1.
        int nextframeNum = 0;
        /// 1 runs every pass, 2 runs once, after `nextframeNum`.
        int type = 1;
        Call callFun;
    };

    /// The entries, in insertion order.
    const std::vector<FFramCall>& maplist() const { return m_Maplist; }
    /// The last id handed out; the first is 2.
    int localIndex() const { return m_LocalIndex; }

    /// A call every pass; 0 and nothing added for no callback.
    int AddEvent(const Call& actio, bool safe);
    /// A guarded call that runs once, two frames from now (a call made in frame F runs in F + 2).
    int NextFrameCall(const Call& actio);
    /// The first entry with that id; 0 and unknown ids do nothing.
    void Remove(int gid);
    /// Every entry with that callback.
    void Remove2(const Call& actio);
    /// One pass. Entries added meanwhile run in the same pass; an unguarded entry that throws ends it and stays.
    void Update(float deltaTime, float time);

protected:
    FightCallUtil() = default;

private:
    /// Where the entry with that id lies now, or -1: a callback may have moved or removed it.
    int IndexOf(int id) const;
    void DropRan(int id, int& index);

    std::vector<FFramCall> m_Maplist;
    /// The index of the entry that Update is running, which a removal before it moves back; null outside Update.
    int* m_Running = nullptr;
    int m_LocalIndex = 1;
};

/// The queue that runs before the script's fight update: every live entity and effect.
class FightFrameUtil : public FightCallUtil {
public:
    static Ref<FightFrameUtil> instance();
};

/// The queue that runs after the script's fight update.
class FightLateFrame : public FightCallUtil {
public:
    static Ref<FightLateFrame> instance();
};

} // namespace RUdar::Fight::Util
