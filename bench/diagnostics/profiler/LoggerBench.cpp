#include "bench/support/Bench.h"
#include "diagnostics/profiler/XProfilerLoggerPage.h"
#include "engine/base/Format.h"
#include "engine/scene/Frame.h"

#include <array>
#include <string>
#include <vector>

namespace Bench {
namespace {

constexpr int kMessages = 100000;
constexpr int kKept = 999;

/// Messages of the lengths that a game logs, made before the clock starts.
std::vector<std::string> Messages() {
    std::vector<std::string> messages;
    for (int i = 0; i < kMessages; ++i)
        messages.push_back(
            Engine::Format("GMEntityManager: entity {0} entered zone {1} at frame {2}", i % 977, i % 13, i));
    return messages;
}

BENCH(LogCapture) {
    const std::vector<std::string> messages = Messages();
    const auto capture = [&] {
        for (const std::string& message : messages)
            XProfilerLoggerPage::OnlogMessageReceived(message, "", Engine::LogType::Log);
    };
    capture();

    std::array<std::string, kKept> ring;
    size_t next = 0;
    const auto append = [&] {
        for (const std::string& message : messages) {
            ring[next] = message;
            next = next + 1 == ring.size() ? 0 : next + 1;
        }
    };
    append();

    Compare("log page: 100,000 messages captured into a full page, against a ring of 999 strings",
            CpuSeconds(capture) * 1e3, CpuSeconds(append) * 1e3, "ms", 2);
    Report("log page: allocations capturing 100,000 messages once full", double(Allocations(capture)), "", 0);
    Engine::Frame::Shutdown();
}

} // namespace
} // namespace Bench
