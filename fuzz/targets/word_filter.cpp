// The sensitive-word filter over what players type: a trie of words that share beginnings, with separators, asked for
// the first forbidden word and for the masked text.

#include "fuzz/FuzzSupport.h"
#include "ui/text/ShieldWordTrie.h"

namespace {

const ShieldWordTrie& Trie() {
    static const Ref<ShieldWordTrie> trie = [] {
        const auto made = New<ShieldWordTrie>();
        made->CreateTree({"bad", "badder", "ba", "\xE5\x9D\x8F", "\xE5\x9D\x8F\xE4\xBA\xBA", "\xF0\x9F\x98\x80x", "a"});
        made->InsertKeys(" .*_\xE3\x80\x82");
        return made;
    }();
    return *trie;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Ready();
    const std::string text(Fuzz::Text(data, size));
    std::string found;
    Trie().GetShieldWord(text, found);
    Trie().FilterShieldWord(text);
    return 0;
}
