#pragma once

#include "engine/base/Event.h"

#include <exception>
#include <string_view>

namespace Engine {

class Object;

/// Logs "<class>.<what> on <name>: <reason>" as an error, or "<what>: <reason>" without a subject.
void LogFailure(const Object* subject, std::string_view what, const std::exception& failure);

/// Runs `work` and logs its failure instead of passing it on, so that one callback cannot end a loop over many.
/// The caller keeps `subject`, which may be null, in memory. Says whether the work succeeded.
template <class Work> bool Guarded(const Object* subject, std::string_view what, Work&& work) {
    try {
        work();
        return true;
    } catch (const std::exception& failure) {
        LogFailure(subject, what, failure);
        return false;
    }
}

/// Raises an event whose listeners know nothing of each other: the failure of one is logged, and the next still runs.
template <class... Args>
void RaiseGuarded(const Object* subject, std::string_view what, const Event<void(Args...)>& event,
                  std::type_identity_t<Args>... arguments) {
    void* const pointers[] = {Detail::Erase(arguments)..., nullptr};
    for (const CallbackBase& listener : event.ListenersErased())
        Guarded(subject, what, [&] { listener.target()->Invoke(pointers, nullptr); });
}

} // namespace Engine
