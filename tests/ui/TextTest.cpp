/*
 * Checks the text side of the interface: masking of forbidden words, greying, clicks on links and
 * inline sprites. The word filter is called directly and takes its list from a library registered
 * through ScriptHooks. The other tests build a text component with Show and work on it from Lua.
 */
#include "script/ScriptHooks.h"
#include "tests/support/InterfaceFixture.h"
#include "ui/text/SensitiveLibrary.h"
#include "ui/text/ShieldWordTrie.h"

#include <gmock/gmock.h>

using namespace Engine;
using namespace Testing;

namespace {

using Texts = InterfaceFixture;

TEST_F(Texts, ForbiddenWordsAreMasked) {
    // Has to come before the library is registered; until then the text passes unchanged.
    EXPECT_EQ(ShieldWordTrie::GetFilterWord("ab"), "ab") << "there is no library yet";
    const auto library = New<SensitiveLibrary>();
    library->list = {"ab", "", "cd", "pqr", "坏蛋"};
    ScriptHooks::sensitiveLibrary(library);

    // A match becomes a single star whatever its length, and matches that touch share one. Spaces,
    // dots and a repeated letter do not break a word, so "pqqr" still matches pqr. Case matters,
    // and "pq" alone is only a beginning. In "cabd" the c and d left around ab still count as cd.
    for (const auto& [text, masked] : std::map<std::string, std::string>{{"", ""},
                                                                         {"a b", "*"},
                                                                         {"xaby", "x*y"},
                                                                         {"abcd", "*"},
                                                                         {"ab cd", "* *"},
                                                                         {"pqqr", "*"},
                                                                         {"AB pq", "AB pq"},
                                                                         {"cabd", "*"},
                                                                         {"你是坏.蛋吗", "你是*吗"}})
        EXPECT_EQ(ShieldWordTrie::GetFilterWord(text), masked) << text;
    // The word comes back without the skipped characters. Without a match it still holds the part
    // that fitted, "pq", so callers must look at the first result. c_sensitive repeats the outcome
    // of the latest call.
    RunLua(R"(
        local Trie = Host.ShieldWordTrie
        local found, word = Trie.HasSensitiveWord("xp q&qr")
        assert(found and word == "pqr" and Trie.c_sensitive)
        found, word = Trie.HasSensitiveWord("xpq")
        assert(not found and word == "pq" and not Trie.c_sensitive))");
}

TEST_F(Texts, GreyRemembersWhatItReplaced) {
    Show(R"({"components": {"XMeshText": {"color": "#FF0000", "outlineWidth": 1, "outlineColor": "#0000FF",
                                          "isStatic": true, "languageId": 5}}})");
    // Greying twice must not store the grey as the original, or the red and the blue outline could
    // not return. A colour set while grey replaces the remembered one, so green stays after the
    // grey is lifted. A text that is no colour gives a transparent one.
    RunLua(R"(
        local text = root:GetComponent(XGUI.XMeshText)
        assert(text.text == "⊙", "the words come from the language table")
        text:SetGray(true)
        Host.UIExtension.SetGray(text, true, 0)
        assert(text.color.g == 1 and text.outlineColor.b == 110)
        text:SetGray(false)
        assert(text.color.g == 0 and text.outlineColor.b == 255)
        text:SetGray(true)
        text.color = XGUI.XMeshText.ToColor("0f0")
        text:SetGray(false)
        assert(text.color.r == 0 and XGUI.XMeshText.ToColor("nothing").a == 0))");
}

TEST_F(Texts, ClicksReportLinks) {
    Show(R"({"rect": {"size": [400, 50]}, "components": {"XMeshText": {"notlinkIdCallEvent": true, "fontSize": 40,
        "text": "<link=\"item:7\">sword</link> of old"}}})");
    RunLua(R"(seen = ""
        root:GetComponent(XGUI.XMeshText).OnHrefClick:Add(function(id, text) seen = seen .. id .. "=" .. text .. " " end))");
    // The box spans 440 to 840, so this tap falls on "sword" near the left edge. The next one, at
    // 830, is past the link and reports id -1, which notlinkIdCallEvent asks for.
    Tap({460, 360});
    Tap({830, 360});
    EXPECT_EQ(Eval<std::string>("seen"), "item:7=sword -1= ");
}

TEST_F(Texts, InlineSpritesLoadByNameAndGoBack) {
    UseAssets({{"faces/Faces.png", Png({Color::red()})},
               {"faces/Emoji.textsprites", R"({"texture": "Faces.png", "sprites": [{"rect": [0, 0, 16, 16]}]})"}});
    Show(R"({"components": {"XMeshText": {}}})");
    // Destroys the text immediately, so that its references are already back when the check below
    // runs.
    PlayLua(R"(
        local text = root:GetComponent(XGUI.XMeshText)
        text.fontAssetName = "Emoji.textsprites"
        repeat wait() until text.spriteAsset
        root.sceneObject:DestroyImmediate())");
    EXPECT_THAT(OutstandingReferences(), testing::IsEmpty());
}

} // namespace
