/*
 * Finds areas by name and their costs by index in a table read from a built-in JSON file. An
 * entry's position in that file is its area index, so reordering entries changes what masks and
 * baked meshes mean.
 */
#include "engine/navigation/NavigationAreas.h"

#include "engine/base/BuiltinFiles.h"
#include "engine/base/Json.h"

#include <algorithm>

namespace Engine {
namespace {

struct Area {
    std::string name;
    float cost;
};

const std::vector<Area>& Table() {
    // Parsed at the first use and then kept. An entry without a cost gets 1.
    static const std::vector<Area> table = [] {
        constexpr std::string_view kFile = "navigation-areas.json";
        const Json entries = Json::Parse(BuiltinFiles::Find(kFile).value(), kFile);
        std::vector<Area> areas;
        for (const Json& entry : entries.AsArray())
            areas.push_back({entry.GetString("name"), entry.GetFloat("cost", 1)});
        return areas;
    }();
    return table;
}

} // namespace

int NavigationAreas::Find(const std::string& name) {
    const auto found = std::ranges::find(Table(), name, &Area::name);
    return found == Table().end() ? -1 : int(found - Table().begin());
}

float NavigationAreas::CostOf(int area) {
    // The cast turns a negative index into a huge one, so -1 also gets the cost 1.
    return size_t(area) < Table().size() ? Table()[area].cost : 1;
}

} // namespace Engine
