/*
 * Provides content classes for the archive and serializer tests, and turns pairs of file name and
 * source text into an archive in memory. ArchiveOf gives the packed bytes, for tests that save or
 * damage them, and Open opens them at once. Table and Marker mark the fields that come from
 * content as STORED, while Table::sum and Marker::s_Calls are filled in by code, to show which
 * hooks ran.
 */
#pragma once

// Classes for content to be made of, and a short way to write archives.

#include "engine/base/Color.h"
#include "engine/base/Curve.h"
#include "engine/base/List.h"
#include "engine/base/Map.h"
#include "engine/content/Archive.h"
#include "engine/content/ArchiveWriter.h"
#include "engine/content/AssetKind.h"
#include "engine/content/DataAsset.h"
#include "engine/content/TextAsset.h"
#include "engine/scene/Behaviour.h"

namespace Samples {

// Loud and Quick are separate bits, so that both together give 3, which has no name of its own.
enum class Mood { Calm = 0, Loud = 1, Quick = 2 };

struct Step : Engine::Counted {
    STORED int weight = 1;
};

// Lets a list of Step hold a derived class, which the source names with $type.
struct JumpStep : Step {
    STORED float height = 0;
};

struct Record {
    // Not empty, like the -1 below, so that a field missing from the source can be told from one
    // that was cleared.
    std::string title = "untitled";
    int8_t small = -1;
    uint64_t large = 0;
    Mood mood = Mood::Calm;
    std::optional<int> maybe;
    Engine::Vector3 place;
    Engine::Quaternion turn;
    std::vector<Engine::Color> colors;
    Engine::Curve curve;
    Ref<Engine::Map<int, std::string>> names;
    Ref<Engine::List<Ref<Step>>> steps;
    std::vector<std::string> tags;
    std::vector<bool> flags;
};

class Table : public Engine::DataAsset {
public:
    STORED std::vector<int> rows;
    STORED Ref<Engine::Object> link;
    int sum = 0;

    // Needs the rows to be complete, so it shows that the hook runs after the fields are read.
    void OnAfterRead() { sum = std::accumulate(rows.begin(), rows.end(), 0); }
};

class Marker : public Engine::Behaviour {
public:
    // Shared by all markers and kept from one test to the next, so a test clears it before it
    // compares.
    static inline std::vector<std::string> s_Calls;

    STORED int mask = 0;
    STORED Ref<Engine::TextAsset> text;
    STORED Ref<Engine::SceneObject> object;
    STORED std::vector<Ref<Engine::Transform>> points;
    STORED Ref<Marker> other;
    STORED Ref<Engine::Component> any;

    float speed() const { return m_Speed; }

private:
    void OnCreate() override { s_Calls.push_back("create " + name()); }
    void OnStart() override { s_Calls.push_back("start " + name()); }

    STORED float m_Speed = 1;
};

/// File names with their source texts.
using Sources = std::vector<std::pair<std::string, std::string>>;

// The ending of the name picks the asset's kind, and the result is used unchecked, so each name
// needs an ending that AssetKinds knows.
inline Engine::Bytes ArchiveOf(const Sources& sources) {
    std::vector<Engine::PackedAsset> assets;
    for (const auto& [name, text] : sources)
        assets.push_back({name, Engine::AssetKinds::ForFile(name)->name, Engine::ToBytes(text)});
    return Engine::WriteArchive("sample", assets);
}

inline Ref<Engine::Archive> Open(const Sources& sources) {
    return Engine::Archive::OpenMemory(ArchiveOf(sources));
}

} // namespace Samples
