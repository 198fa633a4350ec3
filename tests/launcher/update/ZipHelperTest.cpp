#include "launcher/update/ZipHelper.h"

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;

class Zips : public testing::Test {
protected:
    /// The path of an archive with that one entry.
    std::string ZipOf(const std::string& entry, const std::string& content, int level = 5) {
        Files::WriteText(sources / "source", content);
        ZipHelper::ZipFile(sources / "source", entry, sources / "a.zip", level);
        return sources / "a.zip";
    }

    Testing::TempFolder sources, root;
    const std::string target = root / "target";
};

TEST_F(Zips, EntriesBecomeFilesAndFoldersInsideTheTarget) {
    const std::string large(10'000, 'x');
    for (const char* entry : {"a/b.txt", "/rooted.txt", "a/../c.txt", "empty/", "./"})
        ZipHelper::UnZipBytes(Files::ReadBytes(ZipOf(entry, large)), target, "", true);
    ZipHelper::ZipFile(sources / "source", sources / "named.zip");
    ZipHelper::UnZip(sources / "named.zip", target + "/", "", true);

    EXPECT_THAT(Files::List(target), testing::ElementsAre("a/b.txt", "c.txt", "rooted.txt", "source"));
    EXPECT_EQ(Files::ReadText(target + "/a/b.txt"), large);
    EXPECT_TRUE(Files::FolderExists(target + "/empty"));
}

TEST_F(Zips, AnEntryThatLeavesTheTargetMakesNothing) {
    for (const char* entry : {"../out.txt", "../out/", "a/../../out/b.txt", "/../out.txt", "../"})
        EXPECT_THROW(ZipHelper::UnZip(ZipOf(entry, "x"), target, "", true), Error) << entry;
    EXPECT_TRUE(std::filesystem::is_empty(root.path()));
}

TEST_F(Zips, AFileIsReplacedOnlyOnRequestAndNeverUnderItsReader) {
    Files::WriteText(target + "/library", "old code");
    File reader(target + "/library", File::Mode::Read);
    ZipHelper::UnZip(ZipOf("library", "new"), target, "", false);
    EXPECT_EQ(Files::ReadText(target + "/library"), "old code");
    ZipHelper::UnZip(ZipOf("library", "new"), target, "", true);
    EXPECT_EQ(Files::ReadText(target + "/library"), "new");

    Bytes seen(8);
    reader.Read(seen);
    EXPECT_EQ(AsText(seen), "old code");
}

TEST_F(Zips, DamageAndMissingFilesFailAndLeaveNothingBehind) {
    std::string damaged = Files::ReadText(ZipOf("a.txt", "content", 0));
    damaged[damaged.find("content")] = 'C';
    for (const std::string& bytes : {damaged, std::string("no zip"), std::string()})
        EXPECT_THROW(ZipHelper::UnZipBytes(AsBytes(bytes), target, "", true), Error);
    EXPECT_THROW(ZipHelper::UnZip(root / "missing.zip", target, "", true), Error);
    EXPECT_THROW(ZipHelper::ZipFile(root / "missing", root / "new.zip"), Error);
    EXPECT_THAT(Files::List(root.path()), testing::IsEmpty());
}

} // namespace
