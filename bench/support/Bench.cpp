/*
 * Times pieces of work, counts allocations, prints results as table rows and holds the program's
 * entry point. Benchmarks enter a list during static initialization, and main then runs those
 * selected. The timing functions differ in clock and in whether they keep the best or the median
 * round, but share the same two loops. Counting works by replacing the global operator new, so it
 * covers everything in the program that allocates through it.
 */
#include "bench/support/Bench.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <new>
#include <utility>
#include <vector>

namespace Bench {
namespace {

// One counter per thread, never reset; callers take differences. Allocations on other threads do
// not show up in it.
thread_local int64_t s_Allocations = 0;

// A local static is built on first use, so registration works in whatever order the source files'
// static initializers run.
std::vector<std::pair<std::string_view, void (*)()>>& Benchmarks() {
    static std::vector<std::pair<std::string_view, void (*)()>> all;
    return all;
}

double Now(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

// Starts from infinity, so that the first round replaces it; with no rounds, infinity is returned.
double BestOf(clockid_t clock, const std::function<void()>& work, int rounds) {
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < rounds; ++round) {
        const double start = Now(clock);
        work();
        best = std::min(best, Now(clock) - start);
    }
    return best;
}

/// Each side's rounds, timed by turns, fastest first.
std::vector<std::vector<double>> RoundsOfSides(clockid_t clock, const std::vector<Side>& sides, int rounds) {
    std::vector<std::vector<double>> times(sides.size());
    for (std::vector<double>& side : times) side.reserve(size_t(rounds));
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t side = 0; side < sides.size(); ++side) {
            // Runs before the clock is read, so its cost stays out of the figure. It may be empty,
            // as in the two-function overload below.
            if (sides[side].prepare) sides[side].prepare();
            times[side].push_back(BestOf(clock, sides[side].work, 1));
        }
    }
    // Sorting puts the best round in front and the median in the middle, which the callers rely
    // on.
    for (std::vector<double>& side : times) std::ranges::sort(side);
    return times;
}

// Needs at least one round, since it reads the front of each side's times.
std::vector<double> BestOfSides(clockid_t clock, const std::vector<Side>& sides, int rounds) {
    std::vector<double> best;
    for (const std::vector<double>& side : RoundsOfSides(clock, sides, rounds)) best.push_back(side.front());
    return best;
}

void PrintRow(std::string_view what, std::string_view figure, std::string_view reference, std::string_view target,
              bool met) {
    fmt::print("| {:<72} | {:>22} | {:>14} | {:>16} | {:<6} |\n", what, figure, reference, target,
               met ? "met" : "MISSED");
    // Flushed row by row, so that finished results are visible even if a later benchmark ends the
    // program.
    std::fflush(stdout);
}

} // namespace

// Returns a value so that the BENCH macro can call it as the initializer of a static. The name is
// kept as a view, so it must live as long as the program; the macro passes a literal.
bool Register(const char* name, void (*run)()) {
    Benchmarks().emplace_back(name, run);
    return true;
}

double CpuSeconds(const std::function<void()>& work, int rounds) {
    return BestOf(CLOCK_THREAD_CPUTIME_ID, work, rounds);
}

std::pair<double, double> CpuSecondsByTurns(const std::function<void()>& first, const std::function<void()>& second,
                                            int rounds) {
    const std::vector<double> best =
        BestOfSides(CLOCK_THREAD_CPUTIME_ID, {{nullptr, first}, {nullptr, second}}, rounds);
    return {best[0], best[1]};
}

std::vector<double> CpuSecondsByTurns(const std::vector<Side>& sides, int rounds) {
    return BestOfSides(CLOCK_THREAD_CPUTIME_ID, sides, rounds);
}

// For an even number of rounds this takes the upper of the two middle values: of 300, the one at
// index 150.
std::vector<double> MedianCpuSecondsByTurns(const std::vector<Side>& sides, int rounds) {
    std::vector<double> medians;
    for (const std::vector<double>& side : RoundsOfSides(CLOCK_THREAD_CPUTIME_ID, sides, rounds))
        medians.push_back(side[side.size() / 2]);
    return medians;
}

double WallSeconds(const std::function<void()>& work, int rounds) {
    return BestOf(CLOCK_MONOTONIC, work, rounds);
}

std::vector<double> WallSecondsByTurns(const std::vector<Side>& sides, int rounds) {
    return BestOfSides(CLOCK_MONOTONIC, sides, rounds);
}

// Sanitizer builds keep their own operator new, so there the result is 0 whatever the work does.
int64_t Allocations(const std::function<void()>& work) {
    const int64_t before = s_Allocations;
    work();
    return s_Allocations - before;
}

// A figure equal to the limit is met, so a limit of 0 demands exactly none of a count.
void Report(std::string_view what, double figure, std::string_view unit, double limit) {
    PrintRow(what, fmt::format("{:.4g} {}", figure, unit), "", fmt::format("<= {:g} {}", limit, unit), figure <= limit);
}

// A figure of 12 against a reference of 10 prints as 1.20 x, and meets a limit of 1.5 because 12
// <= 15.
void Compare(std::string_view what, double figure, double reference, std::string_view unit, double limit) {
    PrintRow(what, fmt::format("{:.4g} {} ({:.2f} x)", figure, unit, figure / reference),
             fmt::format("{:.4g} {}", reference, unit), fmt::format("<= {:g} x", limit), figure <= limit * reference);
}

} // namespace Bench

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
void* operator new(std::size_t size) {
    ++Bench::s_Allocations;
    // Asks for at least one byte, because malloc may return null for zero while operator new must
    // not.
    if (void* memory = std::malloc(std::max<std::size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

// Must pair with the malloc above. The sized form below does the same and ignores the size.
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif

/// Runs every benchmark, or those whose name contains the argument; a name that matches none lists the names.
int main(int count, char** arguments) {
    bool ran = false;
    for (const auto& [name, run] : Bench::Benchmarks()) {
        // A case-sensitive substring match: "Play" selects PlayingStories.
        if (count >= 2 && name.find(arguments[1]) == std::string_view::npos) continue;
        run();
        ran = true;
    }
    // A missed target does not change the exit code; only an argument that matches nothing does.
    if (ran || count < 2) return 0;
    fmt::print(stderr, "No benchmark's name contains \"{}\". Those of this program:\n", arguments[1]);
    for (const auto& entry : Bench::Benchmarks()) fmt::print(stderr, "    {}\n", entry.first);
    return 1;
}
