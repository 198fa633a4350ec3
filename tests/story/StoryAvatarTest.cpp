/*
 * Checks that the header compiles and an empty fixture runs.
 */
#include "story/XStoryAvatarNew.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
class StoryAvatar : public Testing::EngineFixture {};
TEST_F(StoryAvatar, Placeholder) {}
} // namespace
