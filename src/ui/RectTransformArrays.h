#pragma once

#include "engine/base/Error.h"
#include "engine/scene/Transform.h"

namespace XGUI {

/// A row of rectangles, for templates that hold a list of such rows.
class RectTransformArrays {
public:
    explicit RectTransformArrays(int length = 1) {
        if (length > kLongest) Engine::Fail("RectTransformArrays: the length {} is above {}", length, kLongest);
        m_Items.resize(std::max(length, 0));
    }

    PROPERTY int Length() const { return static_cast<int>(m_Items.size()); }
    Ref<Engine::Transform> Item(int index) const { return m_Items[Engine::CheckedIndex(index, m_Items.size())]; }

private:
    static constexpr int kLongest = 1 << 16;

    STORED std::vector<Ref<Engine::Transform>> m_Items;
};

} // namespace XGUI
