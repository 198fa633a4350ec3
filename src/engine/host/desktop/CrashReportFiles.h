#pragma once

#include "engine/base/Markers.h"

#include <set>
#include <string>

namespace Engine {

/// A desktop's crash-report service: one JSON file for each report, in "crashes" below the storage root.
class HOST_ONLY CrashReportFiles {
public:
    explicit CrashReportFiles(std::string appId) : m_AppId(std::move(appId)) {}

    /// A failure that repeats every frame must not fill the disk: a run writes each report once, and a hundred at most.
    void Write(const std::string& name, const std::string& message, const std::string& stackTrace);

private:
    std::string m_AppId;
    std::set<std::string> m_Written;
};

} // namespace Engine
