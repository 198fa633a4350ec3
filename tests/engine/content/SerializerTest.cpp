/*
 * Reads JSON into the sample Record and writes it back, to check the accepted short forms, the
 * paths in error messages and what becomes of values that are already there. Read goes through
 * Json::Parse, and its strict flag decides whether an unknown key is an error or is passed over.
 * The later tests call the serializer directly, since they need a record filled beforehand or an
 * object to write.
 */
#include "engine/reflect/Serializer.h"

#include "tests/engine/content/ContentSamples.h"

namespace {

using namespace Engine;
using namespace Samples;

Record Read(std::string_view text, bool strict = false) {
    return Serializer::Read<Record>(Json::Parse(text), {.refuseUnknownKeys = strict});
}

TEST(Serializer, ReadsShortFormsAndWritesWhatReadsBack) {
    const Record first = Read(R"({"place": [1, 2, 3], "turn": [0, 90, 0], "mood": "Loud | Quick", "unknown": 1,
        "colors": ["#ff000080", [0, 1, 0], {"b": 1}], "curve": [[0, 1], [2, 3, 4, 5]], "maybe": 4,
        "large": 18446744073709551615, "names": {"7": "seven"},
        "steps": [{"weight": 2}, {"$type": "JumpStep", "height": 1.5}, null]})");
    const Json written = Serializer::Write(first);
    // Fields are written in the order of their declaration, and those left at their default are
    // written too: title is not in the source.
    EXPECT_EQ(written.AsObject()[0].first, "title");

    // The same checks run on the first record and on the one read back from its written form. The
    // second read is strict, so the writer may not put out a key that the reader does not know.
    for (const Record& record : {first, Read(written.Dump(), true)}) {
        EXPECT_EQ(record.title, "untitled");
        EXPECT_EQ(record.small, -1);
        EXPECT_EQ(record.large, UINT64_MAX);
        // Names joined by | combine their bits: 1 | 2 = 3.
        EXPECT_EQ(static_cast<int>(record.mood), 3);
        EXPECT_EQ(record.maybe, 4);
        EXPECT_EQ(record.place, Vector3(1, 2, 3));
        // Three numbers are angles in degrees, and 90 about the y axis turns forward to the right.
        EXPECT_EQ(record.turn * Vector3::forward(), Vector3::right());
        // In the hex form the last pair is alpha, 0x80 = 128 of 255. The object form leaves what
        // it does not name at 0, alpha included.
        EXPECT_THAT(record.colors,
                    testing::ElementsAre(Color(1, 0, 0, 128 / 255.f), Color::green(), Color(0, 0, 1, 0)));
        EXPECT_EQ(record.curve.keys.at(1).outTangent, 5);
        EXPECT_EQ(*record.names->Find(7), "seven");
        EXPECT_EQ((*record.steps)[0]->weight, 2);
        EXPECT_EQ((*record.steps)[1].As<JumpStep>()->height, 1.5f);
        EXPECT_EQ((*record.steps)[2], nullptr);
    }
}

TEST(Serializer, AMistakeNamesItsPath) {
    // $ is the root and indices count from 0, so $.colors[1][1] is the second number of the second
    // colour. 128 is one more than an int8_t can hold.
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "$: expected a Record"},
        {R"({"small": 128})", "$.small: 128 does not fit"},
        {R"({"mood": "Sad"})", "$.mood: \"Sad\" is not a Mood (Calm, Loud, Quick)"},
        {R"({"place": [1, 2]})", "$.place: a Vector3 has 3 numbers"},
        {R"({"colors": ["#fff", [0, "x", 0]]})", "$.colors[1][1]: expected a number"},
        {R"({"steps": [{"wieght": 1}]})", "$.steps[0].wieght: Step has no such field"},
        {R"({"steps": [{"$type": "Table"}]})", "$.steps[0]: Table is not a Step"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT([text = text] { Read(text, true); }, testing::ThrowsMessage<Error>(testing::StartsWith(message)));
}

TEST(Serializer, ReadsItemsOverThoseThereAndANullAsTheDefault) {
    Record record;
    // One item more than the source has, so the read must also shorten the list. A null resets its
    // item and does not keep the old text.
    record.tags = {"kept", "kept", "kept", "dropped"};
    // std::vector<bool> packs its items and gives no real references to them, so it is checked
    // separately.
    record.flags = {true, true, true};
    Serializer::Read(Json::Parse(R"({"tags": ["a", null, "c"], "flags": [false, null, true]})"), record);
    EXPECT_THAT(record.tags, testing::ElementsAre("a", "", "c"));
    EXPECT_THAT(record.flags, testing::ElementsAre(false, false, true));

    // A mistake stops the read at its item, which stays as it was.
    EXPECT_THAT([&] { Serializer::Read(Json::Parse(R"({"tags": ["x", 2, "z"]})"), record); },
                testing::ThrowsMessage<Error>(testing::StartsWith("$.tags[1]: ")));
    // The first item was already replaced when the second failed, so a failed read leaves the
    // record partly changed.
    EXPECT_THAT(record.tags, testing::ElementsAre("x", "", "c"));
}

TEST(Serializer, RefusesToWriteAReferenceThatItCannotName) {
    const auto table = New<Table>();
    // The linked table was made in code and comes from no archive, so there is no name to write
    // for it. Writing throws, where a null would lose the link silently.
    table->link = New<Table>();
    EXPECT_THROW(Serializer::Write(*table), Error);
}

} // namespace
