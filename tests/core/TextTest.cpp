#include "core/StringUtils.h"
#include "core/UpdateConst.h"
#include "core/XBaseUtility.h"
#include "engine/base/Format.h"

#include <gmock/gmock.h>

namespace {

using RUdar::Utils::StringUtils;
using testing::ElementsAre;

TEST(Texts, AreCleanedCutAndFormatted) {
    const std::pair<std::string, const char*> cases[] = {
        {StringUtils::VldString(" a  b<br/><br>c&nbsp; d<i>'"), "a b\nc d''"},
        {StringUtils::InputText("你好<color=red>", 5), "你好<co"},
        {StringUtils::GetHtmlEditReplace("a,b%&nbsp;'scrscriptipt.js"), "a，b％ ''script"},
        {StringUtils::GetSubString("abcdefghijk", 7, false), "abcdefgh"},
        {StringUtils::GetSubString("a?c", 2, false), "a?"},
        {StringUtils::GetSubString("一二三四五", 12, true), "一二三四五..."},
        {StringUtils::GetQuanJiao("A1 中"), "Ａ１\uFF00中"},
        {StringUtils::GetBanJiao("Ａ１\uFF00中"), "A1 中"},
        {StringUtils::FormattingNumber(99999), "99999"},
        {StringUtils::FormattingNumber(100000), "10万"},
        {StringUtils::FormattingNumber(99999999), "9999万"},
        {StringUtils::FormattingNumber(100000000), "1亿"},
        {StringUtils::FormattingFloat(3), "3"},
        {StringUtils::FormattingFloat(1234.45f), "1,234.5"},
        {Engine::Format(UpdateConst::GetLanguage(11005), 100), "校验本地文件100.00%"},
        {UpdateConst::GetLanguage(99), "99"},
        {UpdateConst::GetLanguage(11004, true), "无需消耗流量、无解压"},
        {UpdateConst::GetLanguage(13012, true), "13012"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Texts, AreTested) {
    EXPECT_TRUE(XBaseUtility::EndsWithEx("High", "eff_High") && XBaseUtility::StartsWithEx("0", "01"));
    EXPECT_FALSE(XBaseUtility::EndsWithEx("eff_Low", "eff_High"));
    EXPECT_TRUE(StringUtils::VldInt(" -12 ") && StringUtils::VldInt(std::nullopt));
    EXPECT_FALSE(StringUtils::VldInt("") || StringUtils::VldInt("2147483648"));
}

TEST(Texts, BracketsAreParsed) {
    using Segment = StringUtils::Segment;
    EXPECT_THAT(StringUtils::AnalysisToArray("[1,,2][]x][3"), ElementsAre(ElementsAre("1", "", "2"), ElementsAre("")));
    EXPECT_THAT(StringUtils::AnalysisRtf("[]x[a[b]c]{7}{"),
                ElementsAre(Segment{"normal", "x"}, Segment{"param", "a[b"}, Segment{"normal", "c]"},
                            Segment{"item", "7"}, Segment{"normal", "{"}));
}

} // namespace
