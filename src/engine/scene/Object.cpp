/*
 * Gives objects their ids and carries them through copying, delayed or immediate destruction, and
 * failure logging. Delayed destruction only queues the object with Lifecycle; immediate
 * destruction marks it as tearing down, releases its resources and then lets go of its references.
 * Copying makes a new object of the same reflected type and fills it from the source.
 */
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

/// How Lua's tracebacks begin.
constexpr std::string_view kTracebackHead = "stack traceback:";

} // namespace

namespace {

// Counts in 64 bits so that running out is noticed instead of wrapping round. Ids start at 1, and
// those above 2147483647 come out negative: 2147483648 becomes -2147483648.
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

// A repeated call queues another entry: the earliest one due destroys the object, and later ones
// then find nothing to do.
void Object::Destroy(float delay) {
    if (IsDestroyed() || m_TearingDown) return;
    RequireDestructible();
    m_AwaitsDestruction = true;
    Lifecycle::DestroyLater(*this, delay);
}

void Object::DestroyImmediate() {
    if (IsDestroyed() || m_TearingDown) return;
    RequireDestructible();
    // Tearing down may drop the last other reference, so this one keeps the object in memory until
    // the end.
    const Ref<Object> held = this;
    m_AwaitsDestruction = true;
    m_TearingDown = true;
    TearDown();
}

void Object::TearDown() {
    Release();
    Reflect::LetGo(*this);
}

// The flags are set first, so a destroy call made from within ReleaseResources returns at once. A
// logged failure there still leaves the object marked as destroyed.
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
    // Comes last, when both the stored fields and the state from CopyStateFrom are in place.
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
    // A script's failure ends with its traceback, which listeners get apart.
    const std::string_view reason = failure.what();
    const size_t trace = reason.find(kTracebackHead);
    const std::string_view message = reason.substr(0, trace == std::string_view::npos ? reason.size() : trace);
    // Cuts trailing newlines. If nothing else is left, npos + 1 wraps to 0 and the message is
    // empty.
    Log::WriteException(fmt::format("{}: {}", place, message.substr(0, message.find_last_not_of('\n') + 1)),
                        std::string(trace == std::string_view::npos ? "" : reason.substr(trace)));
    if (FailureObserver::observe) FailureObserver::observe(place, failure);
}

} // namespace Engine
