#pragma once

#include "engine/base/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

/// Finds the forbidden words of the SensitiveLibrary in what players write. Matching is exact for each 16-bit unit. It
/// passes over separators, and forgives one stray character after the first of a word.
class ShieldWordTrie : public Engine::Counted {
public:
    /// The result of the latest HasSensitiveWord.
    static inline bool c_sensitive = false;

    /// Built from the library as it is at the first use. While there is no library it is empty and not kept.
    static Ref<ShieldWordTrie> instance();
    /// The text with one "*" for each run of forbidden words.
    static std::string GetFilterWord(const std::string& content);
    /// `matchStr` is the first forbidden word, or else the part of one with which the text ends.
    static bool HasSensitiveWord(const std::string& content, OUT std::string& matchStr);

    void CreateTree(const std::vector<std::string>& strArray);
    /// Adds each character of the text to the separators.
    void InsertKeys(const std::string& characters);
    bool GetShieldWord(const std::string& str, OUT std::string& outStr) const;
    std::string FilterShieldWord(const std::string& str) const;

private:
    struct TrieNode {
        std::map<char16_t, std::unique_ptr<TrieNode>> son;
        /// Null for the root.
        const TrieNode* parent = nullptr;
        char16_t value = 0;
        bool isEnd = false;

        const TrieNode* Child(char16_t character) const;
    };

    enum class Move { Continuation, Fallback, Restart };

    struct Step {
        Move move;
        /// The root when a restart found no word that begins with the character.
        const TrieNode* node;
    };

    bool IsSeparator(char16_t character) const { return keys.find(character) != keys.npos; }
    Step Advance(const TrieNode& from, char16_t character) const;
    /// Says whether it masked anything.
    bool MaskOnce(std::u16string& text) const;

    TrieNode root;
    std::u16string keys;
};
