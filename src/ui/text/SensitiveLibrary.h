#pragma once

#include "engine/content/DataAsset.h"

/// The forbidden words, a data asset of the script archive.
class SensitiveLibrary : public Engine::DataAsset {
public:
    /// Empty entries are ignored.
    STORED std::vector<std::string> list;

    /// None until the script host has loaded it.
    static Ref<SensitiveLibrary> sl;
    static Ref<SensitiveLibrary> GetSensitivelibrary() { return sl; }
};
