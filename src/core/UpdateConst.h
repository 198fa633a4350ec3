#pragma once

#include <string>

/// The texts that the client shows before its scripts, which bring their own, are running. They may hold rich-text
/// markup and "{0}" placeholders, which the caller fills.
class UpdateConst {
public:
    /// An unknown id gives its own digits.
    static std::string GetLanguage(int id);
    /// The same from the table named, whatever the store-review switch says.
    static std::string GetLanguage(int id, bool forStoreReview);
};
