#include "engine/scene/Object.h"

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Copy.h"
#include "engine/scene/FailureObserver.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Lifecycle.h"

#include <atomic>
#include <limits>

namespace Engine {
namespace {

int NextInstanceId() {
    static std::atomic<int64_t> s_Last = 0;
    const int64_t id = ++s_Last;
    if (id > std::numeric_limits<uint32_t>::max()) Fail("all instance ids are used up");
    return static_cast<int>(id);
}

const char* ClassName(const Object& object) {
    const Type* type = Reflect::DynamicType(object);
    return type ? type->name : "Object";
}

} // namespace

Object::Object(std::string name) : m_InstanceId(NextInstanceId()), m_Name(std::move(name)) {}

void Object::Destroy(float delay) {
    if (IsDestroyed() || m_TearingDown) return;
    RequireDestructible();
    m_AwaitsDestruction = true;
    Lifecycle::DestroyLater(*this, delay);
}

void Object::DestroyImmediate() {
    if (IsDestroyed() || m_TearingDown) return;
    RequireDestructible();
    const Ref<Object> held = this;
    m_AwaitsDestruction = true;
    m_TearingDown = true;
    TearDown();
}

void Object::TearDown() {
    Release();
    Reflect::LetGo(*this);
}

void Object::Release() {
    if (IsDestroyed()) return;
    m_AwaitsDestruction = true;
    m_TearingDown = true;
    Guarded(this, "ReleaseResources", [&] { ReleaseResources(); });
    MarkDestroyed();
}

Ref<Object> Object::Instantiate() {
    RequireAlive();
    return Clone();
}

Ref<Object> Object::Clone() {
    const Type* type = Reflect::ExactType(*this);
    if (!type || !type->create) Fail("{} cannot be copied", ToString());
    const Ref<Object> copy = static_cast<Object*>(type->create().counted());
    copy->set_name(name() + kCloneSuffix);

    Reflect::Copier copier;
    copier.Pair(*this, *copy);
    copier.CopyStored(*this, *copy);
    copy->CopyStateFrom(*this);
    Reflect::Copier::NotifyRead(*copy);
    return copy;
}

std::string Object::ToString() const {
    return fmt::format("{} ({})", name(), ClassName(*this));
}

void Object::ThrowDestroyed() const {
    Fail("the {} '{}' has been destroyed", ClassName(*this), name());
}

void LogFailure(const Object* subject, std::string_view what, const std::exception& failure) {
    const std::string place =
        subject ? fmt::format("{}.{} on '{}'", ClassName(*subject), what, subject->name()) : std::string(what);
    Log::Error(fmt::format("{}: {}", place, failure.what()));
    if (FailureObserver::observe) FailureObserver::observe(place, failure);
}

} // namespace Engine
