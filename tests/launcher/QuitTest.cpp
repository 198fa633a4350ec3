// The real client is stopped in the middle of the sample's tour, from the first frame of a first start into the game.

#include "tests/support/Places.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#ifndef RUDAR_SHIPPING

namespace {

using namespace Testing;
using testing::HasSubstr;
using testing::Not;

class Quitting : public testing::TestWithParam<int> {};

TEST_P(Quitting, IsCleanAfterThatManyFrames) {
    const TempFolder run;
    Process client("/usr/bin/env",
                   {"RUN_FOLDER=" + run.path(), SourceFolder() / "sample/run.sh", BinaryFolder().parent_path(),
                    "--headless", "--no-draw", "--frames", std::to_string(GetParam())});
    EXPECT_EQ(client.Wait(), 0) << client.output();
    EXPECT_THAT(client.output(), Not(HasSubstr("error: ")));
}

INSTANTIATE_TEST_SUITE_P(AtAnyStage, Quitting, testing::Values(1, 3, 8, 20, 40, 70, 100, 130, 160, 200, 400),
                         testing::PrintToStringParamName());

} // namespace

#endif
