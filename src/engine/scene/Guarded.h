#pragma once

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

} // namespace Engine
