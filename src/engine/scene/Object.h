#pragma once

#include "engine/base/Markers.h"
#include "engine/base/Ref.h"

#include <string>

namespace Engine {

/// The base of everything that has an identity and can be destroyed: scene objects, components and assets.
/// Once destroyed it tests as false, keeps its id, name and plain fields, and engine operations on it throw.
class BY_IDENTITY Object : public Counted {
public:
    /// Never 0 and never reused.
    int instanceId() const { return m_InstanceId; }

    virtual const std::string& name() const { return m_Name; }
    virtual void set_name(std::string name) { m_Name = std::move(name); }

    /// Destroys the object at the end of this frame, or of the first frame `delay` game seconds from now.
    /// Harmless when repeated, and on an object that is already destroyed.
    void Destroy(float delay = 0);
    /// Destroys the object inside this call. Safe from the object's own hooks, routines and callbacks.
    void DestroyImmediate();
    /// True from the call of Destroy or DestroyImmediate on.
    bool awaitsDestruction() const { return m_AwaitsDestruction; }

    /// A copy of the same class with the same stored fields, named after this one plus "(Clone)".
    Ref<Object> Instantiate();

    std::string ToString() const;

    /// Throws an error that names the object if it is destroyed. Engine operations begin with this.
    HOST_ONLY void RequireAlive() const {
        if (IsDestroyed()) [[unlikely]]
            ThrowDestroyed();
    }

protected:
    static constexpr const char* kCloneSuffix = "(Clone)";

    explicit Object(std::string name = {});
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Frees what the object holds outside itself (graphics memory, a collision body). Called once, on destruction,
    /// after every destroy hook. An asset that is merely dropped gets only its destructor, which must free the same.
    virtual void ReleaseResources() {}

    /// Makes the copy for Instantiate. The default constructs the class, copies the stored fields and calls
    /// CopyStateFrom; a class without a public default constructor overrides this.
    virtual Ref<Object> Clone();
    /// Copies what the stored fields do not carry. `source` is of the same class.
    virtual void CopyStateFrom(const Object& /*source*/) {}

private:
    friend class Component;
    friend class Lifecycle;
    friend class SceneObject;
    friend class Scheduler;
    friend class Transform;
    friend class TreeCopier;

    virtual void TearDown();
    virtual void RequireDestructible() const {}
    void Release();
    [[noreturn]] void ThrowDestroyed() const;

    int m_InstanceId;
    bool m_AwaitsDestruction = false;
    bool m_TearingDown = false;
    std::string m_Name;
};

/// Copies an asset, a scene object or a component (with its object) and keeps the static type.
/// Scene objects and components take a parent and `keepWorldPose` too.
template <class T, class... Placement> Ref<T> Instantiate(const Ref<T>& source, Placement&&... placement) {
    return Ref<T>(static_cast<T*>(source->Instantiate(std::forward<Placement>(placement)...).get()));
}

} // namespace Engine
