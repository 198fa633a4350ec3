#include "tests/support/Places.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#ifndef RUDAR_SHIPPING

namespace {

using namespace Testing;
using testing::HasSubstr;

TEST(Sample, TheTourLogsInOnAFirstStartAndOnASecond) {
    const TempFolder run;
    for (int start = 0; start < 2; ++start) {
        Process tour("/usr/bin/env", {"RUN_FOLDER=" + run.path(), SourceFolder() / "sample/run.sh",
                                      BinaryFolder().parent_path(), "--headless", "--size", "640x360"});
        ASSERT_EQ(tour.Wait(), 0) << tour.output();
        EXPECT_THAT(tour.output(), HasSubstr("Logged in as Ada"));
    }
    EXPECT_TRUE(std::filesystem::exists(run / "screenshots/3-login.png"));
}

} // namespace

#endif
