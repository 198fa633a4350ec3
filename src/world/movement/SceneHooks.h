#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector3.h"

namespace BigWorld {

/// What jumps need of a scene's jump gate. The gate is a component on the object of its collider.
class HOST_ONLY JumpGate {
public:
    virtual int configCode() const = 0;
    virtual bool isUseCurve() const = 0;
    /// Whether an automatic jump through it is kept as a new curve of the library.
    virtual bool isRecordCurve() const = 0;
    virtual Engine::Vector3 startPos() const = 0;
    virtual Engine::Vector3 targetPos() const = 0;
    /// The position at a progress from 0 to 1.
    virtual Engine::Vector3 CurveMove(float time) = 0;

protected:
    virtual ~JumpGate() = default;
};

/// What movement asks of the scenes, which set these hooks while the library loads. A program without them has no
/// gates to look up and no active scene.
struct HOST_ONLY SceneHooks {
    /// None when no loaded gate has that code.
    static inline Ref<JumpGate> (*findJumpGate)(int configCode) = nullptr;
    /// Whether there is an active scene that has finished loading.
    static inline bool (*isSceneReady)() = nullptr;
};

} // namespace BigWorld
