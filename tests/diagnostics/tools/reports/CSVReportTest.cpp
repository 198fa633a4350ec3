/*
 * Checks the CSV report that audits write: the columns derived from an asset's path, the quoting,
 * the file's name and the opening of its folder. A report starts with Init, collects rows through
 * ApplyLine and is written by Output. The fixture puts a script of its own in place of the
 * desktop's opener, so Output starts that script, whose arguments the test can read.
 */
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "tests/support/LuaFixture.h"

#include <gmock/gmock.h>

using namespace Engine;

namespace {

class AuditReport : public Testing::LuaFixture {
public:
    AuditReport() {
        RunLua("Report, Line = Host.CSVReport, Host.CSVLine");
        SetGlobal("folder", reports);
        // The desktop's opener is played by a script that notes its arguments.
        Files::WriteText(opener, "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.new\" && mv \"$0.new\" \"$0.out\"\n");
        // The script must be executable to be started by name.
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        // The scratch folder goes in front of the old PATH, so this xdg-open is found before an
        // installed one.
        setenv("PATH", (scratchFolder().string() + ":" + path).c_str(), 1);
    }
    // Members outlive the destructor's body, so the saved PATH is still there to restore.
    ~AuditReport() override { setenv("PATH", path.c_str(), 1); }

    // The space is needed to show that the folder's address is escaped.
    std::string reports = scratchFolder() / "report folder";
    std::string opener = scratchFolder() / "xdg-open";
    // Saved before the constructor changes the variable, and copied, because setenv may invalidate
    // the pointer from getenv.
    std::string path = getenv("PATH");
};

// The name is the nearest folder above the file that is not one for a sort of content:
// "x/Pet/Mesh/T_Textures/y.fbx" passes over T_Textures and Mesh and gives Pet. If such folders are
// all there is, or there is no folder, it stays empty.
TEST_F(AuditReport, DerivesTheFolderColumnsFromThePath) {
    RunLua(R"(
        Report.Init(folder, "")
        local cases = {
            -- path, folder type, folder name
            {"Assets/Res/Monster/Wolf/Textures/wolf.png", "Monster", "Wolf"},
            -- "Effect/Fight" never matches a single element, but a later one can.
            {"Assets/Effect/Fight/Npc/hit.prefab", "Npc", "Npc"},
            {"Assets/Effect/Fight/fx/hit.prefab", "", "fx"},
            {"Models/Textures/Anim/a.anim", "", ""},
            {"a.png", "", ""},
        }
        for _, case in ipairs(cases) do
            local row = Line(case[1], true)
            assert(row.line[1] == case[1]:gsub("/", "\\"), case[1])
            assert(row.line[2] == case[2], case[1] .. ": type " .. row.line[2])
            assert(row.line[3] == case[3], case[1] .. ": name " .. row.line[3])
        end
        assert(Line.GetFolderName("x/Pet/Mesh/T_Textures/y.fbx") == "Pet")
        local named = Line("Assets/Monster/m.png", true)
        named:SetFileType("Custom")
        named:SetFolderName("Mine")
        assert(named.line[2] == "Custom" and named.line[3] == "Mine")
    )");
}

// Columns count from 0 to 11, so SetValue(11) fills the last, while 12 and -1 are ignored. Lua
// reads the same cells from 1. The line count is compared with a starting value because Init does
// not reset it.
TEST_F(AuditReport, WritesRowsUnderTheirTitlesWithAByteOrderMark) {
    std::filesystem::create_directories(reports);
    RunLua(R"(
        Report.Init(folder, "")
        local counted = Report.lineCount
        Line():ApplyLine("", "")
        local row = Line("Assets/Res/Monster/Wolf/Textures/wolf.png", true)
        row:SetType("Texture2D"); row:SetSize("512x512"); row:SetCompress("ETC2")
        row:SetVert("a,b"); row:SetTriangle('say "hi"'); row:SetMemory("1024"); row:SetLength("1.5")
        row:SetValue(11, "last"); row:SetValue(12, "ignored"); row:SetValue(-1, "ignored")
        assert(row:Index("tri") == 7 and row:Index("nothing") == 10)
        row:ApplyLine("Assets/Res/Monster/Wolf/Textures/wolf.png", "")
        Line():ApplyLine("Assets/Res/Monster/Wolf/Textures/wolf.png", "custom,line")
        assert(Report.AnyCache("Assets/Res/Monster/Wolf/Textures/wolf.png") and not Report.AnyCache("other"))
        assert(Report.lineCount == counted + 3)
        Report.Output()

        -- Init starts a new report but the count goes on.
        Report.Init(folder, "")
        assert(Report.lineCount == counted + 3 and not Report.AnyCache("Assets/Res/Monster/Wolf/Textures/wolf.png"))
    )");
    // The opener runs as a process of its own, hence the wait. It writes to another name and
    // renames the file, so once the file is there it is complete.
    ASSERT_TRUE(StepUntil([&] { return Files::Exists(opener + ".out"); }));
    EXPECT_EQ(Files::ReadText(opener + ".out"), "file://" + Strings::Replace(reports, " ", "%20") + "|");
    const std::vector<std::string> files = Files::List(reports);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].starts_with("report_") && files[0].ends_with(".csv")) << files[0];
    // The time in the name varies, so its length is compared with that of the pattern.
    EXPECT_EQ(files[0].size(), std::string("report_yyyyMMdd_HHmmss.csv").size());
    const Bytes bytes = Files::ReadBytes(reports + "/" + files[0]);
    const std::string text(bytes.begin(), bytes.end());
    // A filled row has a comma after each of its 12 values, while a custom line is written as it
    // stands. The file does not end in a line break. The escape \xBF ends where it does because
    // the character after it is not a hex digit.
    EXPECT_EQ(text, "\xEF\xBB\xBF路径,文件夹类型,文件夹名,类型,尺寸,压缩格式,顶点,面数,时长(秒),内存(B),,\n"
                    ",,,,,,,,,,,,\n"
                    "Assets\\Res\\Monster\\Wolf\\Textures\\wolf.png,Monster,Wolf,Texture2D,512x512,ETC2,\"a,b\","
                    "\"say \"\"hi\"\"\",1.5,1024,,last,\n"
                    "custom,line");
}

TEST_F(AuditReport, NamesTheFileByItsPrefixAndWritesNothingWithoutAFolder) {
    std::filesystem::create_directories(reports);
    // This has to come before the first Init of the test.
    EXPECT_THAT(LuaError("Line():SetType('Mesh')"), testing::HasSubstr("CSVReport.Init must run"));
    RunLua(R"(
        Report.Init(folder, "audit")
        Report.Output()
        Report.Init(folder .. "/missing", "")
        Report.Output()
    )");
    const std::vector<std::string> files = Files::List(reports);
    ASSERT_EQ(files.size(), 1u);
    // The 2 is the first digit of the year that follows the prefix.
    EXPECT_TRUE(files[0].starts_with("audit_2") && files[0].ends_with(".csv")) << files[0];
    // A folder that is missing is not created, and nothing is logged about it.
    EXPECT_FALSE(Files::FolderExists(reports + "/missing"));
    EXPECT_FALSE(Logged("CSVReport"));
}

} // namespace
