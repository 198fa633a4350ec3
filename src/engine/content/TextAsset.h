#pragma once

#include "engine/base/Bytes.h"
#include "engine/scene/Object.h"

namespace Engine {

/// A file's bytes, exactly as they were packed.
class TextAsset : public Object {
public:
    explicit TextAsset(Bytes bytes = {}) : m_Bytes(std::move(bytes)) {}

    /// Both throw once the asset has been released.
    const Bytes& bytes() const;
    /// The bytes without a leading byte-order mark.
    std::string text() const;

private:
    void ReleaseResources() override;

    STORED Bytes m_Bytes;
};

} // namespace Engine
