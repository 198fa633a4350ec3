#include "engine/render/PropertyTable.h"

#include "engine/base/Error.h"

#include <deque>

namespace Engine {
namespace {

struct NameTable {
    /// A deque, so that the keys of `ids` stay where they are. Id 0 is the empty name.
    std::deque<std::string> names{""};
    std::unordered_map<std::string_view, int> ids{{"", 0}};
};

/// Never freed: ids are kept in statics that are made before and used after any other.
NameTable& Names() {
    static NameTable* const table = new NameTable();
    return *table;
}

} // namespace

int PropertyNames::IdOf(std::string_view name) {
    NameTable& table = Names();
    if (const auto known = table.ids.find(name); known != table.ids.end()) return known->second;
    const int id = int(table.names.size());
    table.ids.emplace(table.names.emplace_back(name), id);
    return id;
}

const std::string& PropertyNames::NameOf(int id) {
    return Names().names[CheckedIndex(id, Names().names.size())];
}

void KeywordSet::Set(std::string_view keyword, bool enabled) {
    const int id = PropertyNames::IdOf(keyword);
    std::erase(m_Ids, id);
    if (enabled) m_Ids.push_back(id);
}

} // namespace Engine
