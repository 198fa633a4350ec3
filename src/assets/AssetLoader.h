#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace AssetManagement {

/// Asset work that takes several frames. Its owner steps it once a frame until it is done; a routine can `co_await` a
/// Ref to it.
class AssetLoader : public Engine::Counted {
public:
    /// From 0 to 1.
    virtual float GetProgress() { return 0; }
    virtual void Update() = 0;
    virtual bool IsDone() = 0;
    /// Empty while nothing has failed.
    PROPERTY virtual std::string Error() const { return {}; }
    virtual void Dispose() {}
};

} // namespace AssetManagement
