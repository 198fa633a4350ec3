#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Markers.h"

#include <atomic>
#include <memory>
#include <string>

namespace Engine {

namespace ArchiveLayout {
struct Record;
}

/// The checked bytes of an archive: its index, and reading one asset. It never changes, so any thread may use it.
/// Whatever is wrong with the bytes throws.
///
/// A small file is read whole. A large one stays open, so one that is replaced or deleted still serves; one that is
/// overwritten in place fails its assets' checksums.
class HOST_ONLY ArchiveFile {
public:
    /// `progress` rises from 0 to 1 while the CRC is checked.
    ArchiveFile(const std::string& path, uint32_t crc, std::atomic<float>& progress);
    ArchiveFile(Bytes bytes, uint32_t crc, std::atomic<float>& progress);
    ~ArchiveFile();

    std::string_view name() const { return m_Name; }
    int assetCount() const { return m_AssetCount; }

    std::string_view NameOf(int asset) const;
    std::string_view KindOf(int asset) const;
    size_t SizeOf(int asset) const;
    Bytes Read(int asset) const;

    /// The asset of exactly that name, then those for which it is the name without extension. Case is ignored.
    std::vector<int> Find(std::string_view name) const;

private:
    class Storage;

    void Open(uint32_t crc, std::atomic<float>& progress);
    void CheckCrc(uint32_t expected, std::atomic<float>& progress) const;
    void ReadIndex();
    void CheckRecords() const;
    ArchiveLayout::Record RecordOf(int asset) const;
    template <class Visit> void ForEachNear(std::string_view stem, Visit visit) const;

    std::unique_ptr<const Storage> m_Storage;
    Bytes m_Index;
    /// Parts of the index.
    ByteView m_Records, m_Slots;
    std::string_view m_Texts, m_Name;
    int m_AssetCount = 0;
    uint64_t m_DataStart = 0;
};

} // namespace Engine
