/*
 * Runs each Lua example of the scripting guide in a client process and storage folder of its own,
 * and expects it to end without an error.
 */
#include "engine/base/Files.h"
#include "engine/base/Pattern.h"
#include "tests/support/Places.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;

TEST(ScriptingGuide, EveryExampleRuns) {
    const std::string guide = Files::ReadText(Testing::SourceFolder() / "docs/scripting.md");
    const std::vector<PatternMatch> examples = Pattern("```lua\n(.*?)```", Pattern::DotMatchesNewline).Matches(guide);
    ASSERT_FALSE(examples.empty());

    for (const PatternMatch& example : examples) {
        const Testing::TempFolder folder;
        // The added print shows that the example ran to its last line, which an exit code of 0
        // alone would not prove. example[1] is the text between the fences.
        Files::WriteText(folder / "example.lua", example[1] + "print('the example has ended')");
        Testing::Process client("rudar", {"--no-draw", "--fixed-step", "0.02", "--frames", "1000", "--storage",
                                          folder / "storage", "--script", folder / "example.lua"});
        EXPECT_EQ(client.Wait(), 0) << example[1];
        EXPECT_THAT(client.output(),
                    AllOf(testing::HasSubstr("the example has ended"), Not(testing::HasSubstr("error:"))))
            << example[1];
    }
}

} // namespace
