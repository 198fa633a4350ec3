/*
 * Finds and masks forbidden words by walking UTF-16 text through a trie, skipping separators so
 * that a word split by them is still found. Search and masking both take each character through
 * `Advance`, which tells them whether to extend, partly keep or drop what they have gathered.
 * Masking repeats until a pass finds nothing.
 */
#include "ui/text/ShieldWordTrie.h"

#include "engine/base/Utf16.h"
#include "engine/scene/Frame.h"
#include "ui/text/SensitiveLibrary.h"

using namespace Engine;

namespace {

GameStatic<Ref<ShieldWordTrie>> s_Instance;
const ShutdownTask s_Reset(ShutdownStage::Game, [] { ShieldWordTrie::c_sensitive = false; });

} // namespace

Ref<ShieldWordTrie> ShieldWordTrie::instance() {
    if (*s_Instance) return *s_Instance;
    const auto trie = New<ShieldWordTrie>();
    trie->InsertKeys(" &*.\\/");
    // Without the library the trie holds no words and is not kept, so a later call can still pick
    // the library up.
    if (const Ref<SensitiveLibrary> library = SensitiveLibrary::GetSensitivelibrary()) {
        trie->CreateTree(library->list);
        *s_Instance = trie;
    }
    return trie;
}

std::string ShieldWordTrie::GetFilterWord(const std::string& content) {
    return instance()->FilterShieldWord(content);
}

bool ShieldWordTrie::HasSensitiveWord(const std::string& content, std::string& matchStr) {
    return c_sensitive = instance()->GetShieldWord(content, matchStr);
}

void ShieldWordTrie::CreateTree(const std::vector<std::string>& strArray) {
    for (const std::string& word : strArray) {
        TrieNode* node = &root;
        for (const char16_t character : Utf16::FromUtf8(word)) {
            std::unique_ptr<TrieNode>& child = node->son[character];
            if (!child) child = std::make_unique<TrieNode>(TrieNode{{}, node, character});
            node = child.get();
        }
        // An empty word ends at the root; marking that would make every text match.
        if (node != &root) node->isEnd = true;
    }
}

void ShieldWordTrie::InsertKeys(const std::string& characters) {
    keys += Utf16::FromUtf8(characters);
}

const ShieldWordTrie::TrieNode* ShieldWordTrie::TrieNode::Child(char16_t character) const {
    const auto found = son.find(character);
    return found == son.end() ? nullptr : found->second.get();
}

// With the words "xabc" and "ad", the text "xabd" falls back at `d`: `b` has no such child, but
// `a` then `d` begins a word, so `b` counts as a stray.
ShieldWordTrie::Step ShieldWordTrie::Advance(const TrieNode& from, char16_t character) const {
    if (const TrieNode* next = from.Child(character)) return {Move::Continuation, next};
    // The last character may have been a stray: does a word begin with the one before it and this one?
    if (from.parent && from.parent != &root)
        if (const TrieNode* first = root.Child(from.parent->value))
            if (const TrieNode* second = first->Child(character)) return {Move::Fallback, second};
    const TrieNode* first = root.Child(character);
    return {Move::Restart, first ? first : &root};
}

// Stops at the first word end, so "ab" wins over "abc". A fallback rebuilds `matched` without the
// stray; on false, `outStr` may hold an unfinished prefix.
bool ShieldWordTrie::GetShieldWord(const std::string& str, std::string& outStr) const {
    std::u16string matched;
    const TrieNode* node = &root;
    for (const char16_t character : Utf16::FromUtf8(str)) {
        if (IsSeparator(character)) continue;
        const Step step = Advance(*node, character);
        node = step.node;
        if (step.move != Move::Continuation) matched.clear();
        if (step.move == Move::Fallback) matched += node->parent->value;
        if (node != &root) matched += character;
        if (node->isEnd) break;
    }
    outStr = Utf16::ToUtf8(matched);
    return node->isEnd;
}

// With the word "ab", "aabb" becomes "a*b" and then "*". Each hit uses up at least one
// non-separator, so the loop ends.
std::string ShieldWordTrie::FilterShieldWord(const std::string& str) const {
    std::u16string text = Utf16::FromUtf8(str);
    // Masking can join the halves of another word, since the star is a separator.
    while (MaskOnce(text)) {
    }
    return Utf16::ToUtf8(text);
}

bool ShieldWordTrie::MaskOnce(std::u16string& text) const {
    std::u16string output;
    std::u16string pending;
    const auto release = [&](size_t count) {
        output += pending.substr(0, count);
        pending.erase(0, count);
    };

    bool hasMatched = false;
    const TrieNode* node = &root;
    for (const char16_t character : text) {
        if (IsSeparator(character)) {
            (pending.empty() ? output : pending) += character;
            continue;
        }
        const Step step = Advance(*node, character);
        node = step.node;
        // Only text before the fallback's first character is let go: "xab" releases `x`, and `d`
        // then completes "abd", which is masked with its stray.
        if (step.move == Move::Fallback) release(pending.rfind(node->parent->value));
        if (step.move == Move::Restart) release(pending.size());
        (node == &root ? output : pending) += character;
        if (!node->isEnd) continue;

        // Adjacent hits share one star, and separators inside a hit vanish with it.
        if (!output.ends_with(u'*')) output += u'*';
        pending.clear();
        node = &root;
        hasMatched = true;
    }
    text = output + pending;
    return hasMatched;
}
