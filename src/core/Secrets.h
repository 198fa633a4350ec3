#pragma once

#include "engine/base/Markers.h"

#include <string>
#include <vector>

/// The deployment's secrets, read on first use from "secrets.json" in the packaged data folder. Scripts cannot reach
/// them, and they must never be logged. A missing file or member throws an error that names it.
class HOST_ONLY Secrets {
public:
    /// Signs the requests to the web, image and voice services.
    static std::string salt();
    static std::string aesKey();
    /// Empty when the file lists none.
    static std::vector<std::string> crashReportIds();
};
