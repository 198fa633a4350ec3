#pragma once

#include "engine/base/Matrix4x4.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Engine {

/// Gives each name of a shader property or keyword a small number that lasts for the run.
struct HOST_ONLY PropertyNames {
    static int IdOf(std::string_view name);
    static const std::string& NameOf(int id);
    /// The id of the property that holds a texture's scale and offset.
    static int TilingOf(const std::string& textureName) { return IdOf(textureName + "_ST"); }
};

/// The shader keywords that are enabled.
class HOST_ONLY KeywordSet {
public:
    bool Contains(int id) const { return std::ranges::find(m_Ids, id) != m_Ids.end(); }
    void Set(std::string_view keyword, bool enabled);

private:
    std::vector<int> m_Ids;
};

/// Values of one type by property id. Copying into a column that has room allocates nothing.
template <class Value> class PropertyColumn {
public:
    struct Entry {
        int id;
        Value value;
    };

    const Value* Find(int id) const {
        const auto at = std::ranges::lower_bound(m_Entries, id, {}, &Entry::id);
        return at != m_Entries.end() && at->id == id ? &at->value : nullptr;
    }

    void Set(int id, const Value& value) {
        const auto at = std::ranges::lower_bound(m_Entries, id, {}, &Entry::id);
        if (at != m_Entries.end() && at->id == id)
            at->value = value;
        else
            m_Entries.insert(at, Entry{id, value});
    }

    void Clear() { m_Entries.clear(); }
    const std::vector<Entry>& entries() const { return m_Entries; }

private:
    std::vector<Entry> m_Entries;
};

/// Shader values by property id. Ints, floats, colours and vectors all share one form: four floats.
struct HOST_ONLY PropertyTable {
    PropertyColumn<Vector4> numbers;
    PropertyColumn<Ref<Texture>> textures;
    PropertyColumn<Matrix4x4> matrices;

    bool isEmpty() const {
        return numbers.entries().empty() && textures.entries().empty() && matrices.entries().empty();
    }

    void Clear() {
        numbers.Clear();
        textures.Clear();
        matrices.Clear();
    }
};

} // namespace Engine
