/*
 * Measures what the profiler's log page costs per message once it is full, first against a plain
 * ring of 999 strings and then with a filter on against the filter off. The page's settings and
 * messages are static, so each change of its length is followed by an untimed fill, and the
 * settings are returned to 0 and 999 at the end.
 */
#include "bench/support/Bench.h"
#include "diagnostics/profiler/XProfilerLoggerPage.h"
#include "engine/base/Format.h"
#include "engine/scene/Frame.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

namespace Bench {
namespace {

constexpr int kMessages = 100000;
constexpr int kKept = 999;

/// Every tenth message is a warning.
Engine::LogType TypeOf(int index) {
    // Indices 0, 10, 20 and so on are warnings, 10,000 of the 100,000.
    return index % 10 == 0 ? Engine::LogType::Warning : Engine::LogType::Log;
}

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
    // The log's event hands over a trace that exists already.
    const std::string noTrace;
    const auto capture = [&] {
        for (const std::string& message : messages)
            XProfilerLoggerPage::OnlogMessageReceived(message, noTrace, Engine::LogType::Log);
    };
    // Fills the page untimed, so that the timed runs meet it full.
    capture();

    std::array<std::string, kKept> ring;
    size_t next = 0;
    const auto append = [&] {
        for (const std::string& message : messages) {
            ring[next] = message;
            next = next + 1 == ring.size() ? 0 : next + 1;
        }
    };
    // Gives the ring's strings their buffers, which later assignments can reuse.
    append();

    const auto [captured, appended] = CpuSecondsByTurns(capture, append);
    Compare("log page: 100,000 messages captured into a full page, against a ring of 999 strings", captured * 1e3,
            appended * 1e3, "ms", 2);
    Report("log page: allocations capturing 100,000 messages once full", double(Allocations(capture)), "", 0);

    // A filter that shows the warnings alone, on pages of two lengths.
    const auto mixed = [&] {
        for (int i = 0; i < kMessages; ++i) XProfilerLoggerPage::OnlogMessageReceived(messages[i], noTrace, TypeOf(i));
    };
    const auto under = [&](int filter) {
        // The filter is captured by value because the returned lambda outlives the parameter.
        return [&, filter] {
            XProfilerLoggerPage::m_FilterIndex = filter;
            mixed();
        };
    };
    for (const int kept : {kKept, 9999}) {
        XProfilerLoggerPage::m_MaxLogNum = kept;
        mixed();
        // Both sides log the same mix, and each sets its own filter on every run because the turns
        // alternate.
        const auto [filtered, unfiltered] = CpuSecondsByTurns(under(2), under(0));
        Compare(fmt::format("log page of {}: 100,000 messages filtered to a tenth, against unfiltered",
                            kept == kKept ? "999" : "9,999"),
                filtered * 1e3, unfiltered * 1e3, "ms", 1.2);
    }
    XProfilerLoggerPage::m_FilterIndex = 0;
    XProfilerLoggerPage::m_MaxLogNum = kKept;
    Engine::Frame::Shutdown();
}

} // namespace
} // namespace Bench
