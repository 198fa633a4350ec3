// Every Lua example of docs/, run by the real client: one test per page.
//
// A block runs alone as a script. One whose line before is `<!-- continues -->` runs after the page's blocks before it,
// as one script; one whose line before is `<!-- with the sample -->` runs inside the sample game, once its player is
// in the world, beside the game as the sample's own tests drive it. The script holds each block at the block's own
// line of the page, so that an error names the page's line.

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "tests/support/DevServer.h"
#include "tests/support/PackedSample.h"
#include "tests/support/Places.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#ifndef RUDAR_SHIPPING

namespace {

using namespace Testing;
using testing::HasSubstr;
namespace fs = std::filesystem;

constexpr std::string_view kEnded = "the example has ended";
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

    /// The blocks at their lines, inside a function that may `return`, and then the word that they have ended.
    std::string Script(const std::string& preamble) const {
        std::string script = preamble + " local function example(...)";
        // The line that the script has reached.
        int line = 1;
        for (const Block& block : blocks) {
            for (; line < block.line - 1; ++line) script += '\n';
            for (const std::string& code : block.code) script += '\n' + code, ++line;
        }
        return script + fmt::format("\nend example(...) print('{}')\n", kEnded);
    }
};

fs::path Docs() {
    return SourceFolder() / "docs";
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

class Guide : public testing::TestWithParam<std::string> {
protected:
    /// Alone, with the asset system over the sample's packed data folder. Loads take time on the wall clock, which
    /// the frames must not outrun: a block has half a minute of it, or two of the game's, to end.
    Process RunAlone(const fs::path& script) const {
        return Process("rudar", {"--data", PackedSample() / "data", "--storage", run / "storage", "--no-draw",
                                 "--fixed-step", "0.02", "--speed", "4", "--frames", "6000", "--script", script});
    }

    Process RunInTheSample(const fs::path& script) {
        if (!server) {
            server = std::make_unique<DevServer>(std::vector<std::string>{"--cdn", PackedSample() / "cdn", "--secrets",
                                                                          PackedSample() / "data/secrets.json"});
            data = SampleDataFor(*server, run / "data");
        }
        return Process("rudar",
                       {"--data", data, "--storage", run / "sample-storage", "--headless", "--no-draw", "--fixed-step",
                        "0.05", "--speed", "2", "--drive", script, SourceFolder() / "sample/driver.lua"});
    }

    const TempFolder run;
    std::unique_ptr<DevServer> server;
    fs::path data;
};

TEST_P(Guide, EveryExampleRuns) {
    const fs::path page = Docs() / (GetParam() + ".md");
    // Named like the page, so that what Lua reports names the page and its line.
    fs::create_directories(run / "docs");
    const fs::path script = run / "docs" / page.filename();
    const std::string preamble = "local driver = dofile(...) driver.passStartUp() driver.typeAccount('Ada') "
                                 "driver.enterWorld() assert(#driver.errors == 0, driver.errors[1])";

    for (const Example& example : RunsOf(page)) {
        Engine::Files::WriteText(script, example.Script(example.isInTheSample ? preamble : ""));
        Process client = example.isInTheSample ? RunInTheSample(script) : RunAlone(script);
        const int exitCode = client.Wait();
        const std::string where =
            fmt::format("the example at docs/{}:{}\n", page.filename().string(), example.firstLine());
        EXPECT_EQ(exitCode, 0) << where << client.output();
        EXPECT_THAT(client.output(), HasSubstr(kEnded)) << where << "does not end\n" << client.output();
        // A script's failure in a callback is logged with its traceback, and the frame goes on.
        EXPECT_THAT(client.output(), testing::Not(HasSubstr("stack traceback:"))) << where << client.output();
    }
}

INSTANTIATE_TEST_SUITE_P(Docs, Guide, testing::ValuesIn(PagesWithExamples()),
                         [](const testing::TestParamInfo<std::string>& page) {
                             return Engine::Strings::Replace(page.param, "-", "_");
                         });

} // namespace

#endif
