#pragma once

#include "core/DictionaryExt.h"
#include "engine/base/Event.h"

#include <vector>

namespace RUdar::Fight::Util {

/// Timed and repeating calls of the map fight, on the fight clock.
class FightDelayCall {
public:
    using Call = Engine::Callback<void()>;

    struct FtDelyCall {
        int id = 0;
        /// The next due time.
        float callTime = 0;
        float intervalTime = 0;
        /// Runs left when it does not loop.
        int loopNum = 0;
        bool loop = false;
        Call callFun;
    };

    /// A call every `inteval` seconds (0.1 when it is not above 0), `loopNum` times or, below 1, until Delete. The
    /// first run is one interval from now on the engine's game time; 0 and nothing added for no callback.
    static int DelayCall(const Call& actio, float inteval, int loopNum);
    /// 0 does nothing.
    static void Delete(int gid);
    /// One pass at that time. A call that throws is logged and runs no more.
    static void Update(float time);

    /// The pending calls, by id in the order they were added.
    static int count();
    static int localIndex();
};

/// Parameterless calls for a fixed step. Nothing in the map fight pumps it; scripts may.
class FightFixedUpdateUtil {
public:
    using Call = Engine::Callback<void()>;

    struct FramCall {
        int id = 0;
        Call callFun;
    };

    static int AddEvent(const Call& actio);
    static void Remove(int id);
    static void Remove2(const Call& actio);
    /// Every entry in order, unguarded.
    static void Fixedupdate();
    static int count();
};

} // namespace RUdar::Fight::Util
