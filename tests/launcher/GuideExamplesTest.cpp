// Every Lua example of docs/, run by the real client as the file that a reader would save: one test per page.
//
// A block runs alone as a script. One whose line before is `<!-- continues -->` runs after the page's blocks before it,
// as one script; one whose line before is `<!-- with the sample -->` runs inside the sample game, once its player is
// in the world, beside the game as the sample's own tests drive it. The script is the chunk of the blocks, each at its
// own line of the page, so that an error names the page's line, with nothing around them that would add a level to
// the stack or let a `return` end them early. The only other code is a sample's start, within line 1.

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "tests/support/DevServer.h"
#include "tests/support/PackedSample.h"
#include "tests/support/Places.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#include <optional>

#ifndef RUDAR_SHIPPING

namespace {

using namespace Testing;
using testing::HasSubstr;
namespace fs = std::filesystem;

/// What the client says when it stops before the file has returned.
constexpr std::string_view kUnfinished = "had not ended when the client stopped";
constexpr std::string_view kContinues = "<!-- continues -->";
constexpr std::string_view kWithTheSample = "<!-- with the sample -->";

struct Block {
    /// Of the block's first line of code, from 1.
    int line = 0;
    std::vector<std::string> code;
};

/// Blocks that run as one script.
struct Example {
    std::vector<Block> blocks;
    bool isInTheSample = false;

    int firstLine() const { return blocks.front().line; }

    /// The blocks at their lines, after a first line that may hold code which leaves no local behind. The first block
    /// begins at line 2 at the earliest, below its fence.
    std::string Script(const std::string& firstLine) const {
        std::string script = firstLine;
        // The line that the script has reached.
        int line = 1;
        for (const Block& block : blocks) {
            for (; line < block.line - 1; ++line) script += '\n';
            for (const std::string& code : block.code) script += '\n' + code, ++line;
        }
        return script + '\n';
    }
};

fs::path Docs() {
    return SourceFolder() / "docs";
}

/// What a reader would see go wrong, or nothing when the example ran to its end.
std::optional<std::string> FaultOf(int exitCode, const std::string& output) {
    if (exitCode != 0) return fmt::format("ends with code {}", exitCode);
    if (Engine::Strings::Contains(output, kUnfinished)) return "does not end";
    // A script's failure in a callback is logged with its traceback, and the frame goes on.
    if (Engine::Strings::Contains(output, "stack traceback:")) return "fails in a callback";
    return std::nullopt;
}

std::vector<Example> RunsOf(const fs::path& page) {
    const std::vector<std::string> lines = Engine::Strings::Split(Engine::Files::ReadText(page), '\n');
    std::vector<Example> runs;
    for (size_t index = 0; index < lines.size(); ++index) {
        if (lines[index] != "```lua") continue;
        const std::string_view marker = index > 0 ? std::string_view(lines[index - 1]) : "";
        Block block{int(index) + 2, {}};
        while (++index < lines.size() && !lines[index].starts_with("```")) block.code.push_back(lines[index]);

        if (marker == kContinues) {
            // After all the blocks of the page before it that run alone.
            Example whole;
            for (const Example& run : runs) {
                if (!run.isInTheSample) whole.blocks.insert(whole.blocks.end(), run.blocks.begin(), run.blocks.end());
            }
            std::erase_if(runs, [](const Example& run) { return !run.isInTheSample; });
            whole.blocks.push_back(std::move(block));
            runs.push_back(std::move(whole));
        } else {
            runs.push_back(Example{{std::move(block)}, marker == kWithTheSample});
        }
    }
    return runs;
}

std::vector<std::string> PagesWithExamples() {
    std::vector<std::string> pages;
    for (const fs::directory_entry& entry : fs::directory_iterator(Docs())) {
        if (entry.path().extension() == ".md" && !RunsOf(entry.path()).empty())
            pages.push_back(entry.path().stem().string());
    }
    std::ranges::sort(pages);
    return pages;
}

/// Runs the examples of a page, each as its own file named like the page, so that what Lua reports names the page
/// and its line.
class Examples {
public:
    struct Outcome {
        std::string where;
        std::optional<std::string> fault;
        std::string output;
    };

    explicit Examples(int frames = kFrames) : m_Frames(frames) {}

    std::vector<Outcome> RunPage(const fs::path& page) {
        fs::create_directories(m_Run / "docs");
        const fs::path script = m_Run / "docs" / page.filename();
        std::vector<Outcome> outcomes;
        for (const Example& example : RunsOf(page)) {
            Engine::Files::WriteText(script, example.Script(example.isInTheSample ? kSampleStart : ""));
            Process client = example.isInTheSample ? RunInTheSample(script) : RunAlone(script);
            const int exitCode = client.Wait();
            outcomes.push_back({fmt::format("docs/{}:{}", page.filename().string(), example.firstLine()),
                                FaultOf(exitCode, client.output()), client.output()});
        }
        return outcomes;
    }

private:
    /// Loads take time on the wall clock, which the frames must not outrun: a block has half a minute of it, or two
    /// of the game's, to end.
    static constexpr int kFrames = 6000;
    /// Within a block of its own, so that the chunk has no local of it.
    static constexpr const char* kSampleStart =
        "do local driver = dofile(...) driver.passStartUp() driver.typeAccount('Ada') driver.enterWorld() "
        "assert(#driver.errors == 0, driver.errors[1]) end";

    /// Alone, with the asset system over the sample's packed data folder.
    Process RunAlone(const fs::path& script) const {
        return Process("rudar",
                       {"--data", PackedSample() / "data", "--storage", m_Run / "storage", "--no-draw", "--fixed-step",
                        "0.02", "--speed", "4", "--frames", std::to_string(m_Frames), "--script", script});
    }

    Process RunInTheSample(const fs::path& script) {
        if (!m_Server) {
            m_Server = std::make_unique<DevServer>(std::vector<std::string>{
                "--cdn", PackedSample() / "cdn", "--secrets", PackedSample() / "data/secrets.json"});
            m_Data = SampleDataFor(*m_Server, m_Run / "data");
        }
        return Process("rudar", {"--data", m_Data, "--storage", m_Run / "sample-storage", "--headless", "--no-draw",
                                 "--fixed-step", "0.05", "--speed", "2", "--drive", script,
                                 SourceFolder() / "sample/driver.lua"});
    }

    const int m_Frames;
    const TempFolder m_Run;
    std::unique_ptr<DevServer> m_Server;
    fs::path m_Data;
};

class Guide : public testing::TestWithParam<std::string> {};

TEST_P(Guide, EveryExampleRuns) {
    for (const Examples::Outcome& outcome : Examples().RunPage(Docs() / (GetParam() + ".md")))
        EXPECT_FALSE(outcome.fault) << "the example at " << outcome.where << " " << outcome.fault.value_or("") << "\n"
                                    << outcome.output;
}

// An example that works only with a level above it, one that never ends, and one that returns, as a reader runs them.
TEST(GuideTest, FailsAnExampleAsItFailsAReaderAndTakesOneThatReturns) {
    const TempFolder folder;
    const fs::path page = folder / "planted.md";
    Engine::Files::WriteText(page, "# Planted\n"
                                   "\n"
                                   "```lua\n"
                                   "assert(debug.getlocal(2, 1) == debug.getlocal(2.0, 1))\n"
                                   "```\n"
                                   "\n"
                                   "```lua\n"
                                   "while true do coroutine.yield() end\n"
                                   "```\n"
                                   "\n"
                                   "```lua\n"
                                   "local answer = 42\n"
                                   "if answer then return answer end\n"
                                   "```\n");
    const std::vector<Examples::Outcome> outcomes = Examples(300).RunPage(page);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[0].fault, "ends with code 1");
    EXPECT_THAT(outcomes[0].output, HasSubstr("planted.md:4: bad argument #1 to 'getlocal' (level out of range)"));
    EXPECT_EQ(outcomes[1].fault, "does not end");
    EXPECT_FALSE(outcomes[2].fault) << outcomes[2].output;
}

INSTANTIATE_TEST_SUITE_P(Docs, Guide, testing::ValuesIn(PagesWithExamples()),
                         [](const testing::TestParamInfo<std::string>& page) {
                             return Engine::Strings::Replace(page.param, "-", "_");
                         });

} // namespace

#endif
