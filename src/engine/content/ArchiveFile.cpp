/*
 * Reads the packed format from memory or an open file, and checks it before anything is handed
 * out. A constructor sets up the Storage and calls Open, which reads the index, checks the bounds
 * of the records and, on request, the CRC of the whole. The later calls build on this: NameOf and
 * KindOf cut views out of the index, and Read fetches one asset and checks its own checksum. Find
 * follows the stored hash slots and compares names.
 */
#include "engine/content/ArchiveFile.h"

#include "engine/base/Digest.h"
#include "engine/base/Error.h"
#include "engine/content/ArchiveLayout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

namespace Engine {
namespace {

using namespace ArchiveLayout;

/// Most archives are smaller than this, so that hundreds can be open without running out of descriptors.
constexpr uint64_t kLargestKeptInMemory = 256 << 10;
// Checking in chunks keeps a large file from being held in memory whole, and lets the progress
// move.
constexpr uint64_t kCrcChunk = 1 << 20;

// Copies the item, because its place in the bytes need not be aligned for T. The caller must make
// sure that it lies within them.
template <class T> T ItemAt(ByteView bytes, size_t index) {
    T item;
    std::memcpy(&item, bytes.data() + index * sizeof(T), sizeof(T));
    return item;
}

/// Splits `size` bytes off the front of `rest`.
ByteView Take(ByteView& rest, uint64_t size) {
    if (size > rest.size()) Fail("its index is cut short");
    const ByteView front = rest.first(size);
    rest = rest.subspan(size);
    return front;
}

Bytes Decompress(ByteView stored, size_t size) {
    // Also fails for bytes that are no zstd frame or state no size, since zstd reports those as
    // values far above any 32-bit size. It comes before the allocation.
    if (ZSTD_getFrameContentSize(stored.data(), stored.size()) != size) Fail("its size is not the listed one");
    Bytes bytes(size);
    // An error code from zstd is a huge number, so this one comparison catches errors and short
    // output alike.
    if (ZSTD_decompress(bytes.data(), size, stored.data(), stored.size()) != size) Fail("it cannot be decompressed");
    return bytes;
}

// Must directly follow the failed call, before anything else can change errno.
[[noreturn]] void FailWithErrno() {
    Fail("{}", std::generic_category().message(errno));
}

// Owns a file descriptor, or none at -1. It is closed even when the Storage constructor throws
// halfway, because members already made are destroyed. A copy would close the same number twice.
struct Descriptor {
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() { Close(); }

    void Close() {
        if (number >= 0) close(std::exchange(number, -1));
    }

    int number = -1;
};

} // namespace

/// The archive's bytes, in memory or behind an open file.
class ArchiveFile::Storage {
public:
    // m_Memory is declared before m_Size, so it is already filled when its size is taken.
    explicit Storage(Bytes bytes) : m_Memory(std::move(bytes)), m_Size(m_Memory.size()) {}

    explicit Storage(const std::string& path) {
        // Without O_NONBLOCK, opening a pipe would wait for its writer.
        m_File.number = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        struct stat status;
        // Asking the open descriptor, and not the path, describes the very file that will be read.
        if (m_File.number < 0 || fstat(m_File.number, &status) != 0) FailWithErrno();
        if (!S_ISREG(status.st_mode)) Fail("it is not a file");
        m_Size = static_cast<uint64_t>(status.st_size);
        // A file of 262,144 bytes is read whole and closed; with one byte more it stays open.
        if (m_Size > kLargestKeptInMemory) return;
        // Needs m_Size, which Read checks against, and the open descriptor. Closing that
        // afterwards is what turns later reads to m_Memory.
        m_Memory = Read(0, m_Size);
        m_File.Close();
    }

    uint64_t size() const { return m_Size; }

    Bytes Read(uint64_t offset, uint64_t size) const {
        // Subtracting avoids a sum that could wrap. Of 100 bytes, a read of 20 at offset 90 fails,
        // as only 10 are left.
        if (offset > m_Size || size > m_Size - offset) Fail("it is cut short");
        if (m_File.number < 0) return Bytes(m_Memory.begin() + offset, m_Memory.begin() + offset + size);
        Bytes bytes(size);
        for (size_t done = 0; done < size;) {
            // pread may give fewer bytes than asked for, hence the loop. It takes the offset as an
            // argument, so threads that share the descriptor do not move each other's position.
            const ssize_t count = pread(m_File.number, bytes.data() + done, size - done, offset + done);
            if (count == 0) Fail("its file has shrunk");
            // An interrupted call passes both this line and the next, and is simply repeated.
            if (count < 0 && errno != EINTR) FailWithErrno();
            if (count > 0) done += count;
        }
        return bytes;
    }

private:
    Descriptor m_File;
    Bytes m_Memory;
    uint64_t m_Size = 0;
};

ArchiveFile::ArchiveFile(const std::string& path, uint32_t crc, std::atomic<float>& progress)
    : m_Storage(std::make_unique<Storage>(path)) {
    Open(crc, progress);
}

ArchiveFile::ArchiveFile(Bytes bytes, uint32_t crc, std::atomic<float>& progress)
    : m_Storage(std::make_unique<Storage>(std::move(bytes))) {
    Open(crc, progress);
}

ArchiveFile::~ArchiveFile() = default;

// CheckRecords needs what ReadIndex sets. The CRC comes last, so a wrong file fails before all of
// it is read.
void ArchiveFile::Open(uint32_t crc, std::atomic<float>& progress) {
    ReadIndex();
    CheckRecords();
    if (crc != 0) CheckCrc(crc, progress);
    progress = 1;
}

void ArchiveFile::CheckCrc(uint32_t expected, std::atomic<float>& progress) const {
    const uint64_t size = m_Storage->size();
    uint32_t crc = 0;
    // A file of 2.5 MiB takes three rounds, with progress at 0, 0.4 and 0.8. Each round carries
    // the CRC of the bytes before it on.
    for (uint64_t offset = 0; offset < size; offset += kCrcChunk) {
        progress = static_cast<float>(offset) / static_cast<float>(size);
        crc = Crc32(m_Storage->Read(offset, std::min(kCrcChunk, size - offset)), crc);
    }
    if (crc != expected) Fail("its CRC is {:08x}, not {:08x}", crc, expected);
}

void ArchiveFile::ReadIndex() {
    const auto header = ItemAt<Header>(m_Storage->Read(0, sizeof(Header)), 0);
    if (std::string_view(header.signature, sizeof header.signature) != kSignature) Fail("it is not an archive");
    if (header.version != kVersion) Fail("it has format version {}, not {}", header.version, kVersion);
    if (header.fileSize != m_Storage->size()) Fail("it has {} bytes, not {}", m_Storage->size(), header.fileSize);
    m_Index = m_Storage->Read(sizeof(Header), header.indexSize);
    if (Crc32(m_Index) != header.indexCrc) Fail("its index is damaged");
    m_DataStart = sizeof(Header) + m_Index.size();

    // The parts are taken in the order in which WriteArchive appends them. They are views into
    // m_Index, which must not change from here on.
    ByteView rest = m_Index;
    const auto head = ItemAt<IndexHead>(Take(rest, sizeof(IndexHead)), 0);
    m_Records = Take(rest, uint64_t(head.assetCount) * sizeof(Record));
    m_Slots = Take(rest, uint64_t(head.slotCount) * sizeof(uint32_t));
    // Set before the name is split off, because the records count their text offsets from the
    // start of the archive's name.
    m_Texts = AsText(rest);
    m_Name = AsText(Take(rest, head.nameSize));
    // At 24 bytes a record, an index below 4 GiB holds fewer than 179 million, so the count fits
    // an int.
    m_AssetCount = static_cast<int>(head.assetCount);
}

void ArchiveFile::CheckRecords() const {
    uint64_t textEnd = 0;
    for (int asset = 0; asset < m_AssetCount; ++asset) {
        const Record record = RecordOf(asset);
        // Names that overlapped could make a small file list far more text than it holds.
        const bool nameFollows = record.textOffset >= textEnd;
        // Summed in 64 bits, so that large fields cannot wrap into range. A name of 5 and a kind
        // of 3 at offset 10 end at 18, where the next text may start at the earliest.
        textEnd = uint64_t(record.textOffset) + record.nameSize + record.kindSize;
        const uint64_t dataEnd = m_DataStart + record.offset + record.storedSize;
        if (!nameFollows || textEnd > m_Texts.size() || dataEnd > m_Storage->size() || record.size > kLargestAsset)
            Fail("entry {} of its index is out of bounds", asset);
    }
}

Record ArchiveFile::RecordOf(int asset) const {
    return ItemAt<Record>(m_Records, CheckedIndex(asset, m_AssetCount));
}

std::string_view ArchiveFile::NameOf(int asset) const {
    const Record record = RecordOf(asset);
    return m_Texts.substr(record.textOffset, record.nameSize);
}

std::string_view ArchiveFile::KindOf(int asset) const {
    const Record record = RecordOf(asset);
    return m_Texts.substr(size_t(record.textOffset) + record.nameSize, record.kindSize);
}

size_t ArchiveFile::SizeOf(int asset) const {
    return RecordOf(asset).size;
}

Bytes ArchiveFile::Read(int asset) const {
    const Record record = RecordOf(asset);
    Bytes stored = m_Storage->Read(m_DataStart + record.offset, record.storedSize);
    // The checksum covers the bytes as stored, so damage shows before they are decompressed.
    if (Crc32(stored) != record.storedCrc) Fail("its bytes are damaged");
    if (record.flags & kCompressed) return Decompress(stored, record.size);
    return stored;
}

// Visits the assets from the stem's own slot up to the first empty one, wrapping at the end. Other
// stems can share the run, so `visit` must compare names itself. The step count ends the walk even
// if no slot is empty, and an index without slots visits nothing.
template <class Visit> void ArchiveFile::ForEachNear(std::string_view stem, Visit visit) const {
    const size_t slotCount = m_Slots.size() / sizeof(uint32_t);
    const size_t first = HashStem(stem);
    for (size_t step = 0; step < slotCount; ++step) {
        const uint32_t slot = ItemAt<uint32_t>(m_Slots, (first + step) % slotCount);
        if (slot == 0 || slot > static_cast<uint32_t>(m_AssetCount)) return;
        visit(static_cast<int>(slot - 1));
    }
}

std::vector<int> ArchiveFile::Find(std::string_view name) const {
    std::vector<int> found;
    ForEachNear(AssetName::Stem(name), [&](int asset) {
        if (AssetName::Same(NameOf(asset), name)) found.push_back(asset);
    });
    // Now the whole of `name` is taken as a stem, so "hero" also finds "Hero.png".
    ForEachNear(name, [&](int asset) {
        const std::string_view candidate = NameOf(asset);
        // Only longer names count, as an asset called just "hero" was already found by the first
        // pass.
        if (candidate.size() > name.size() && AssetName::Same(AssetName::Stem(candidate), name)) found.push_back(asset);
    });
    return found;
}

} // namespace Engine
