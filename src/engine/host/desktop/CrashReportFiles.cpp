#include "engine/host/desktop/CrashReportFiles.h"

#include "engine/base/Files.h"
#include "engine/base/Folders.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/host/Application.h"
#include "engine/host/Device.h"

#include <chrono>

namespace Engine {

namespace {

constexpr size_t kMostReportsPerRun = 100;

int64_t MillisecondsSince1970() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

void CrashReportFiles::Write(const std::string& name, const std::string& message, const std::string& stackTrace) {
    if (m_Written.size() == kMostReportsPerRun) return;
    if (!m_Written.insert(fmt::format("{}\n{}\n{}", name, message, stackTrace)).second) return;
    try {
        const Json report = Json::Object{{"appId", m_AppId},         {"version", Application::version()},
                                         {"model", Device::model()}, {"name", name},
                                         {"message", message},       {"stackTrace", stackTrace}};
        const std::string file = fmt::format("crashes/{}-{:03}.json", MillisecondsSince1970(), m_Written.size());
        Files::WriteText(Paths::Join(Folders::storage(), file), report.Dump(2));
    } catch (const std::exception& failure) {
        Log::Warning("cannot write a crash report: {0}", failure);
    }
}

} // namespace Engine
