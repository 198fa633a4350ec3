/*
 * Runs the rudar-reflect program on a small header with one member pasted in, then checks its exit
 * code, its messages and the file it writes. Describe rewrites the header, waits for the program
 * and keeps its output for the assertions. The temporary folder lasts for one test, so files carry
 * over between the cases of a loop but not between tests.
 */
#include "engine/base/Files.h"
#include "tests/support/Process.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace Engine {
namespace {

using testing::HasSubstr;

/// The member stands on line 8.
constexpr std::string_view kHeader = R"(#define HOST_ONLY __attribute__((annotate("host_only")))
struct Lock {{ ~Lock(); }};
struct Stamp {{ const int day = 0; }};
struct Shape {{ virtual ~Shape(); }};
template <class T> struct Pile {{ T top; }};
class Door {{
public:
    {};
}};
)";

class Generator : public testing::Test {
protected:
    int Describe(std::string_view member) {
        // The header text is a format string: its literal braces are doubled, and the single {}
        // takes the member.
        Files::WriteText(header, fmt::format(kHeader, member));
        Testing::Process generator("rudar-reflect", {"--root", root.path(), "--output", root / "types", header});
        const int code = generator.Wait();
        output = generator.output();
        return code;
    }

    Testing::TempFolder root;
    // Built from root, so it must be declared after it.
    std::string header = root / "Door.h";
    std::string output;
};

TEST_F(Generator, APublicMemberThatCannotBeBoundIsRefusedWithItsFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"int* key", "is a bare pointer"},
        {"int key : 3", "is a bit field"},
        {"int key[3]", "has no counterpart in scripts"},
        {"void key(int& turns)", "needs OUT or INOUT"},
        {"Lock key()", "is neither counted nor copyable"},
        {"Stamp key()", "is neither counted nor copyable"},
        {"static Shape key", "must be held by Ref"},
        {"Pile<int> key", "has no counterpart in scripts"},
    };
    for (const auto& [member, reason] : cases) {
        EXPECT_EQ(Describe(member), 1) << member;
        EXPECT_THAT(output, HasSubstr(header + ":8: error: Door::key cannot be described"));
        EXPECT_THAT(output, HasSubstr(reason));
    }
    // The cases share one folder, so a single look after the loop shows that no refusal left this
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(root / "types_0.cpp"));
}

TEST_F(Generator, WhatScriptsDoNotSeeNeedNotBeBindable) {
    for (const char* member : {"HOST_ONLY int* key", "private: int* key"}) {
        EXPECT_EQ(Describe(member), 0) << output;
        EXPECT_THAT(Files::ReadText(root / "types_0.cpp"), testing::Not(HasSubstr("\"key\"")));
    }
}

} // namespace
} // namespace Engine
