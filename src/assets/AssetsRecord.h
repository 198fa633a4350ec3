#pragma once

#include "engine/base/List.h"

#include <string>

/// The asset names that were asked for while the record mode was on.
class AssetsRecord : public Engine::Counted {
public:
    /// None until the first name is recorded.
    static inline Ref<AssetsRecord> s_CurrentRecord;

    /// Each once, the most recently discovered first.
    STORED Ref<Engine::List<std::string>> p_Assets;

    void Record(const std::string& assetName);
};
