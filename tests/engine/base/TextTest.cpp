/*
 * Pins down the exact results of formatting, UTF-16 counting over UTF-8 strings, comparison,
 * parsing, JSON, patterns and dates, along with the memory figures and the log. Expected texts are
 * written out in full, so a change in rounding, digits or error wording shows at once. Several
 * tests change state that the whole process shares, namely the memory overrides, the TZ variable,
 * the held clock and the log's listener and console switch. They undo this at their end, so a new
 * early return in one of them would affect the tests that follow.
 */
#include "engine/base/DateTime.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Memory.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf16.h"
#include "engine/base/Utf8.h"

#include <gmock/gmock.h>

#include <dlfcn.h>
#include <thread>

namespace Engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Format, ExpandsItems) {
    // Doubled braces give single ones, and an empty optional is written as nothing.
    EXPECT_EQ(Format("{1}{{{0}}} {2}", "a", true, std::optional<std::string>()), "True{a} ");
    // The width counts 万 as one character although it takes three bytes, so a width of 4 adds
    // three spaces. A negative width puts them on the right.
    EXPECT_EQ(Format("[{0,-4}][{0,4}][{1,6:F2}]", "万", 1), "[万   ][   万][  1.00]");
    EXPECT_EQ(Format("{0:HH:mm}", DateTime::FromUnixSeconds(3660)), "01:01");
    // A malformed item throws instead of being copied as it stands. {1} is well formed but asks
    // for a second argument where one is given.
    for (const char* pattern : {"{1}", "{-1}", "{0", "}", "{x}", "{}", "{0,x}", "{0,2000000000}", "{0:Q}"}) {
        EXPECT_THROW(Format(pattern, 1), Error) << pattern;
    }
}

TEST(Format, WritesFloatsWithSevenDigitsAndRoundsHalvesAway) {
    // Without a style a float gets seven significant digits, and an exponent from 1E+07 up and
    // below 0.0001. Halves round away from zero: 0.125 gives 0.13 and -2.5 gives -3. As a float
    // 1.005 is stored slightly too small, yet it gives 1.01, so the rounding starts from its short
    // decimal digits and not from the binary value. A negative number that rounds to zero loses
    // its sign.
    const std::tuple<float, const char*, const char*> cases[] = {
        {0.1f, "", "0.1"},
        {1 / 3.0f, "", "0.3333333"},
        {3, "", "3"},
        {-0.0f, "", "0"},
        {9999999, "", "9999999"},
        {1e7f, "", "1E+07"},
        {12345678, "", "1.234568E+07"},
        {0.0001f, "", "0.0001"},
        {0.00001f, "", "1E-05"},
        {NAN, "F2", "NaN"},
        {-INFINITY, "", "-Infinity"},
        {0.125f, "F2", "0.13"},
        {1.005f, "F", "1.01"},
        {-2.5f, "F0", "-3"},
        {-0.001f, "F2", "0.00"},
        {0.5f, "F0", "1"},
        {999.999f, "N2", "1,000.00"},
        {1234.5f, "N1", "1,234.5"},
        {0.256f, "P", "25.60 %"},
        {12345.6f, "E2", "1.23E+004"},
        {0.1f, "G9", "0.100000001"},
        {2.5f, "0.00", "2.50"},
        {1234.5f, "#,##0.##", "1,234.5"},
        {-7, "00s", "-07s"},
    };
    for (const auto& [value, style, text] : cases) EXPECT_EQ(ToText(value, style), text) << style;
    EXPECT_EQ(ToText(0.1 + 0.2), "0.3");
    // The smallest 64-bit integer has no positive counterpart, so negating it before writing the
    // digits would overflow.
    EXPECT_EQ(ToText(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
    // D3 counts digits without the sign, and x writes a negative int as its 32-bit two's
    // complement.
    EXPECT_EQ(Format("{0:D3} {0:x} {1:X4} {2:D}", -5, 255u, 0), "-005 fffffffb 00FF 0");
}

TEST(Utf16, CountsUnitsAndSurvivesBadBytes) {
    // Five UTF-16 units, as the emoji is a pair of surrogates, but 1 + 3 + 4 + 1 = 9 bytes.
    const std::string text = "a万😀z";
    EXPECT_EQ(Utf16::Length(text), 5);
    EXPECT_EQ(Utf16::Substring(text, 1, 3), "万😀");
    // Unit 3 is the second half of the emoji. A cut there leaves half a pair, which becomes
    // U+FFFD.
    EXPECT_EQ(Utf16::Substring(text, 3), "\uFFFDz");
    EXPECT_EQ(Utf16::IndexOf(text, "z"), 4);
    // An index inside a pair leads to the start of its character: 1 + 3 = 4 bytes.
    EXPECT_EQ(Utf16::ByteOffset(text, 3), 4u);
    // The order is that of UTF-16 units: the emoji starts with 0xD83D, which is below 0xFF01,
    // although its code point is higher and its UTF-8 bytes would sort after.
    EXPECT_TRUE(Utf16::Less("😀", "\uFF01"));
    // Two units from 4 would end at 6, one past the end.
    EXPECT_THROW(Utf16::Substring(text, 4, 2), Error);
    EXPECT_THROW(Utf16::Substring(text, 6), Error);
    // The stray byte and both bytes of the sequence that is cut off are replaced one by one, hence
    // two marks at the end.
    EXPECT_EQ(Utf8::Sanitize("a\x80z\xE4\xB8"), "a\uFFFDz\uFFFD\uFFFD");
}

TEST(Strings, CompareTextFoldsAsciiCaseAndPutsLowerCaseFirstOnATie) {
    std::vector<std::string> names{"Banana", "banana", "Apple", "apple", "app", "Äpfel", "apple2", "Zed"};
    std::ranges::sort(names, [](const std::string& a, const std::string& b) { return Strings::CompareText(a, b) < 0; });
    // Case matters when the texts are otherwise equal, so apple2 comes after both spellings of
    // apple. Ä is not ASCII, is not folded and sorts after Z.
    EXPECT_THAT(names, ElementsAre("app", "apple", "Apple", "apple2", "banana", "Banana", "Zed", "Äpfel"));
    // On a tie the first difference in case decides: aBc and abC part at the second letter, where
    // the lower case wins. Folding goes to lower case, so _ (0x5F) comes before a (0x61), though
    // it would come after A (0x41).
    for (const auto& [a, b, order] : std::vector<std::tuple<std::string, std::string, int>>{
             {"", "", 0}, {"a", "", 1}, {"abc", "abc", 0}, {"aBc", "abC", 1}, {"日志", "日", 1}, {"x_", "xA", -1}})
        EXPECT_EQ(Strings::CompareText(a, b), order) << a << " " << b;
}

TEST(Memory, FiguresFollowTheProcessUntilATestStandsIn) {
    const int64_t inUse = Memory::heapInUse();
    auto block = std::make_unique<char[]>(4 << 20);
    block[0] = 1;
    // The allocator counts the small blocks that its thread cache keeps as in use, and may hand some of them back to
    // its arena meanwhile.
    EXPECT_GE(Memory::heapInUse(), inUse + (4 << 20) - (64 << 10));
    EXPECT_GE(Memory::heapReserved(), Memory::heapInUse());
    EXPECT_GE(Memory::engineReserved(), Memory::engineAllocated());
    EXPECT_EQ(Memory::unusedReserved(), Memory::engineReserved() - Memory::engineAllocated());

    // Beyond 2 GiB, which a 32-bit count would wrap.
    Memory::set_engineAllocated(int64_t(3) << 30);
    Memory::set_engineReserved(int64_t(5) << 30);
    EXPECT_EQ(Memory::unusedReserved(), int64_t(2) << 30);
    // The figures come from the process again; the made-up ones would otherwise stay for whatever
    // reads them later.
    Memory::ForgetOverrides();
    EXPECT_LT(Memory::engineAllocated(), int64_t(3) << 30);
}

// The allocator finds the program's settings only if the program exports them; otherwise it starts on small pages.
// Only under a sanitizer, whose allocator stands in, is the heap not jemalloc's.
TEST(Memory, TheHeapAsksForHugePages) {
    using Control = int(const char*, void*, size_t*, void*, size_t);
    // Looked up at run time, so that the test also links and runs where the heap is not jemalloc.
    auto* control = reinterpret_cast<Control*>(::dlsym(RTLD_DEFAULT, "mallctl"));
    if (control == nullptr) {
        EXPECT_NE(::dlsym(RTLD_DEFAULT, "__sanitizer_get_heap_size"), nullptr) << "the heap is not jemalloc's";
        return;
    }
    for (const char* option : {"opt.thp", "opt.metadata_thp"}) {
        const char* value = nullptr;
        // mallctl compares this size with that of the option's value and also writes to it, so it
        // is set afresh before each call, to the size of the type being read.
        size_t size = sizeof value;
        ASSERT_EQ(control(option, &value, &size, nullptr, 0), 0) << option;
        EXPECT_STREQ(value, "always") << option;
    }
    unsigned arenas = 0;
    size_t size = sizeof arenas;
    ASSERT_EQ(control("opt.narenas", &arenas, &size, nullptr, 0), 0);
    EXPECT_EQ(arenas, 1u);
    // Kept address space would be filled again as whole huge pages, whatever the allocator had given back.
    bool retains = true;
    size = sizeof retains;
    ASSERT_EQ(control("opt.retain", &retains, &size, nullptr, 0), 0);
    EXPECT_FALSE(retains);
}

TEST(Strings, SplitsTrimsAndParsesStrictly) {
    EXPECT_THAT(Strings::Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Strings::Split("--a--", "--", Strings::EmptyParts::Drop), ElementsAre("a"));
    // Matches are taken from left to right without overlap, and inserted text is not searched
    // again: the first two letters are replaced and the third stays.
    EXPECT_EQ(Strings::Replace("aaa", "aa", "a'"), "a'a");
    EXPECT_EQ(Strings::Trim("\u3000 a b\t\u00A0"), "a b");
    EXPECT_EQ(Strings::TryParseInt(" +12\n"), 12);
    EXPECT_EQ(Strings::TryParseFloat("-1.5e2"), -150);
    // Blanks around a number are allowed, but not within it. The last text is one more than an int
    // can hold.
    for (const char* text : {"", " ", "1 2", "+-1", "0x10", "1.0", "2147483648"})
        EXPECT_FALSE(Strings::TryParseInt(text)) << text;
    EXPECT_FALSE(Strings::TryParseFloat("nan"));
    EXPECT_THAT([] { Strings::ParseFloat("1,5"); }, ThrowsMessage<Error>(HasSubstr("\"1,5\"")));
}

TEST(Json, KeepsOrderAndExactNumbers) {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers have to be kept as
    // integers over the signed and unsigned 64-bit ranges. 1.0 keeps its fraction when written
    // back.
    const std::string text =
        R"({"z":[9007199254740993,-9223372036854775808,18446744073709551615,1.0,0.1],"a":"万\n\"","n":null,"o":{}})";
    const Json json = Json::Parse("\xEF\xBB\xBF" + text);
    EXPECT_EQ(json.Dump(), text);
    EXPECT_EQ(Json::Parse(json.Dump(2)), json);
    EXPECT_EQ(json["z"][0].AsInt64(), 9007199254740993);
    EXPECT_EQ(json["z"][3].AsInt(), 1);
    // A null counts like a missing value and gives the fallback.
    EXPECT_EQ(json.GetInt("n", 7), 7);
    // A repeated key keeps its first place and takes its last value.
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");

    Json built;
    // Set returns the stored value, so Add appends to the list inside built. NaN has no JSON form
    // and becomes null, and the invalid byte becomes U+FFFD.
    built.Set("list", Json::Array{0.1f, NAN, "\xFF"}).Add(true);
    EXPECT_EQ(built.Dump(), "{\"list\":[0.1,null,\"\uFFFD\",true]}");
}

TEST(Json, SaysWhatIsWrongAndWhere) {
    EXPECT_THAT([] { Json::Parse("{\n\"a\": }", "version.txt"); },
                ThrowsMessage<Error>(AllOf(HasSubstr("version.txt"), HasSubstr("line 2"))));
    // Nesting is bounded, so deep input ends in an Error and not in an exhausted stack.
    EXPECT_THAT([] { Json::Parse(std::string(100000, '[')); }, ThrowsMessage<Error>(HasSubstr("levels deep")));
    EXPECT_THAT([] { Json::Parse(R"({"size":"big"})").GetInt("size"); },
                ThrowsMessage<Error>("\"size\": expected a number, got a string"));
    for (const char* text : {"", "1 2", "1e999"}) EXPECT_FALSE(Json::TryParse(text)) << text;
    // AsInt accepts 1.0, as seen above, but throws for a fraction or a value outside int, and does
    // not round or wrap.
    for (const char* text : {"1.5", "2147483648", "1e30"}) EXPECT_THROW(Json::Parse(text).AsInt(), Error) << text;
}

TEST(Pattern, FindsReplacesAndSplits) {
    const Pattern token(R"(\&(.+?)#(.+?)\&(!)?)", Pattern::DotMatchesNewline);
    const auto matches = token.Matches("万&a#1\n2& &b#3&!");
    ASSERT_EQ(matches.size(), 2u);
    // Offsets count bytes, and 万 takes three.
    EXPECT_EQ(matches[0].offset, 3u);
    EXPECT_EQ(matches[0][2], "1\n2");
    // A blank follows the first match where the optional ! could stand, so the group took no part,
    // which is kept apart from matching an empty text.
    EXPECT_FALSE(matches[0].groups[3].matched);
    // $$ gives one dollar sign, and a number without a group, as in $7, stays as written.
    EXPECT_EQ(token.Replace("x&a#1&y", "$2$$$1$7"), "x1$a$7y");
    // Empty matches move on by whole characters; a step by bytes would put dashes inside 万.
    EXPECT_EQ(Pattern("x*").Replace("万a", "-"), "-万-a-");
    EXPECT_THAT(Pattern(R"(\s+)").Split("a\u3000 b\xFF c"), ElementsAre("a", "b\xFF", "c"));
}

TEST(Pattern, FailsOnBadExpressionsAndEndlessSearches) {
    EXPECT_THAT([] { Pattern("(a"); }, ThrowsMessage<Error>(HasSubstr("\"(a\"")));
    // The letters can be split into ones and twos in a number of ways that grows exponentially
    // with their count, and the missing end makes the search try them. It gives up with an Error,
    // as an answer of false would claim a finished search.
    EXPECT_THROW(Pattern("^(a|aa)+$").IsMatch(std::string(80, 'a') + "!"), Error);
}

TEST(DateTime, FormatsFieldsInItsZone) {
    const DateTime date = DateTime::FromUnixMilliseconds(1709219106078);
    EXPECT_EQ(date.ToString("yyyy-MM-dd HH:mm:ss fff 〈"), "2024-02-29 15:05:06 078 〈");
    // Lower-case mm means minutes and hh the twelve-hour clock, so 05 stands where the month would
    // be and 15 hours become 03.
    EXPECT_EQ(date.ToString("yyyymmddhhmmss"), "20240529030506");
    EXPECT_EQ(date.ToString("yy/M/d 'at' h tt"), "24/2/29 at 3 PM");
    // Times before the epoch round down and not towards zero: one millisecond earlier belongs to
    // the last second of 1969.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToString(), "1969-12-31 23:59:59");
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), Error);
    EXPECT_THROW(date.AddSeconds(NAN), Error);

    // POSIX zones count westwards, so -9 is nine hours ahead of UTC, and 15:05 on 29 February
    // becomes 00:05 on 1 March. The C library takes up the changed variable at tzset.
    setenv("TZ", "EAST-9", 1);
    tzset();
    EXPECT_EQ(date.ToLocalTime().ToString(), "2024-03-01 00:05:06");
    unsetenv("TZ");
    tzset();
}

TEST(DateTime, AHeldClockMovesOnlyWhenAdvanced) {
    DateTime::HoldClock(true);
    const DateTime start = DateTime::now();
    DateTime::AdvanceClock(86400.5);
    // Exact equality holds because a held clock gains nothing between the two calls.
    EXPECT_EQ(DateTime::now().SecondsSince(start), 86400.5);
    DateTime::HoldClock(false);
    EXPECT_LT(DateTime::now().SecondsSince(start), 86400);
}

TEST(Log, DeliversEveryThreadsMessagesOnTheMainThread) {
    std::vector<std::string> heard;
    Log::set_consoleEnabled(false);
    Log::onMessage = [&heard](const std::string& text, LogLevel level, const std::string& trace, LogType type) {
        EXPECT_EQ(trace, "");
        EXPECT_EQ(int(type), level == LogLevel::Warning ? 2 : 3);
        heard.push_back(Format("{0} {1} {2}", text, level, IsMainThread()));
        // Logging from inside the listener does not call it again, and the exception on the next
        // line does not reach the code that logged.
        Log::Error("an echo that would never end");
        Fail("a listener's failure stays here");
    };
    std::jthread([] { Log::Warning("worker {0}", 1); }).join();
    Log::Info("main {0}");
    Log::DeliverPending();
    // The listener refers to a local variable, so it has to be gone before the test returns.
    Log::onMessage = nullptr;
    Log::set_consoleEnabled(true);
    // The worker's message is logged first but heard second, as it waits to be handed to the main
    // thread. A text logged without arguments is not formatted, so its {0} stays.
    EXPECT_THAT(heard, ElementsAre("main {0} 0 True", "worker 1 1 True"));
}

} // namespace
} // namespace Engine
