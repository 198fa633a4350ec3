#include "core/XVersionFile.h"

namespace {

TEST(XVersionFile, ReadsAnyLayoutAndWritesWhatReadsBack) {
    const Ref<XVersionFile> read = XVersionFile::FromJson(R"({"p_manifest_md5":"m",  "p_files_md5": "f", "extra": 1,
        "p_ArtVersion": {"buildDate": "today", "svnVer": "101"}})");
    for (const Ref<XVersionFile>& record : {read, XVersionFile::FromJson(read->ToJson())}) {
        EXPECT_EQ(record->p_ArtVersion.svnVer, "101");
        EXPECT_EQ(record->p_ArtVersion.buildDate, "today");
        EXPECT_EQ(record->p_DevVersion.svnVer, "");
        EXPECT_EQ(record->p_files_md5, "f");
        EXPECT_EQ(record->p_manifest_md5, "m");
    }
    EXPECT_ANY_THROW(XVersionFile::FromJson("<html>"));
    EXPECT_ANY_THROW(XVersionFile::FromJson("null"));
}

} // namespace
