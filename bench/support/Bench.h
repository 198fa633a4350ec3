#pragma once

// What every benchmark shares. A benchmark measures, then reports each figure beside its reference and its target;
// `make bench` gathers the reports of all programs into one table.

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace Bench {

/// Declares a benchmark; the program runs them in order.
#define BENCH(name)                                                                                                    \
    static void name();                                                                                                \
    static const bool name##Registered = Bench::Register(#name, name);                                                 \
    static void name()

bool Register(const char* name, void (*run)());

/// Seconds of this thread's CPU time for one call of `work`: the best of `rounds`.
double CpuSeconds(const std::function<void()>& work, int rounds = 7);
/// The same for two pieces of work, measured by turns so that a load which comes and goes meets both alike: the best
/// of `rounds` for each.
std::pair<double, double> CpuSecondsByTurns(const std::function<void()>& first, const std::function<void()>& second,
                                            int rounds = 9);
/// A side of a comparison timed by turns with the others: `prepare` readies the world for it, untimed, and `work` is
/// then timed.
struct Side {
    std::function<void()> prepare;
    std::function<void()> work;
};
/// Seconds of this thread's CPU time for one call of each side's work: the best of `rounds` for each, the sides taking
/// turns round by round. The machine is sometimes much slower for a while, from a fraction of a second to several;
/// short rounds, of a few milliseconds or less, and enough of them to last a second or more, find its fast spells,
/// and every side meets them.
std::vector<double> CpuSecondsByTurns(const std::vector<Side>& sides, int rounds);
/// The same, but the median of the rounds for each side rather than the best: for a frame that hands most of its work
/// to a library's own threads, whose hand-offs make a rare round much faster than the others on one side alone.
std::vector<double> MedianCpuSecondsByTurns(const std::vector<Side>& sides, int rounds);
/// Likewise by the wall clock, for work that waits or runs on other threads.
double WallSeconds(const std::function<void()>& work, int rounds = 3);
std::vector<double> WallSecondsByTurns(const std::vector<Side>& sides, int rounds);
/// How often this thread calls operator new during one call of `work`.
int64_t Allocations(const std::function<void()>& work);

/// Reports a figure that should not pass `limit`.
void Report(std::string_view what, double figure, std::string_view unit, double limit);
/// Reports a figure that should not pass `limit` times `reference`.
void Compare(std::string_view what, double figure, double reference, std::string_view unit, double limit);

} // namespace Bench
