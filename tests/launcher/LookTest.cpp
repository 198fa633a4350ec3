// The one command that shows a model, run on a model of the sample's art.

#include "engine/base/Files.h"
#include "engine/render/Picture.h"
#include "tests/support/Places.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

#ifndef RUDAR_SHIPPING

namespace {

using namespace Engine;
using namespace Testing;

// Paced by the wall clock, so that the frames cannot run out while the model loads on a busy machine.
TEST(Look, ShowsOneGltfFileLitInTheMiddleOfTheScreen) {
    const TempFolder folder;
    Process look("/usr/bin/env",
                 {"BUILD=" + BinaryFolder().parent_path().string(), SourceFolder() / "tools/look/look.sh",
                  BinaryFolder().parent_path() / "sample/art/hero/armoury.glb", "--headless", "--size", "64x48",
                  "--fixed-step", "0.05", "--speed", "4", "--frames", "400", "--screenshot", folder / "look.png"});
    ASSERT_EQ(look.Wait(), 0) << look.output();
    EXPECT_THAT(look.output(), testing::HasSubstr("Showing armoury.prefab"));

    const Picture picture = Picture::Decode(Files::ReadBytes(folder / "look.png"));
    const Color32 background = picture.At(0, 0);
    int drawn = 0;
    for (int y = 12; y < 36; ++y)
        for (int x = 16; x < 48; ++x) drawn += picture.At(x, y) == background ? 0 : 1;
    // The model stands in the middle of the picture, more of it or less as it turns.
    EXPECT_GT(drawn, 32 * 24 / 20);
}

} // namespace

#endif
