/*
 * Encodes a snapshot as a stream of tagged binary records and decodes it again. Both directions
 * take class names, member order and types from one table, Layouts. Writer gives each object an
 * id, writes references at once and queues the objects themselves, so the graph comes out breadth
 * first. Reader first turns all records into nodes by id, because references point forward, and
 * then builds the objects from the root down. Ids keep shared lists and records shared after
 * reading, and broken input ends in an error that names the file.
 */
#include "diagnostics/profiler/AssetProfilerDetailFile.h"

#include "engine/base/Error.h"

#include <bit>
#include <cstring>
#include <deque>
#include <functional>
#include <unordered_map>
#include <variant>

using namespace Engine;

namespace AssetProfilerDetailFile {

namespace {

using Raw = AssetProfilerDetail::XRawObjectInfo;
using Bundle = AssetProfilerDetail::XAssetBundleInfo;
using RawList = List<Ref<Raw>>;
using BundleList = List<Ref<Bundle>>;
using StringList = List<std::string>;

// The first byte of each record. The numbers are stored in files, so changing one makes existing
// snapshots unreadable.
enum class RecordType : uint8_t {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    ObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySingleString = 17,
};

// How a member's value is stored. Primitive, SystemClass and Class are followed by further type
// details in a class record; String and StringArray need none.
enum class BinaryType : uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4, StringArray = 6 };
enum class PrimitiveType : uint8_t { None = 0, Boolean = 1, Int32 = 8 };
constexpr uint8_t kSingleArray = 0;
// The writer's fixed choice. The reader takes the root's id from the header instead.
constexpr int32_t kRootId = 1;
constexpr int32_t kNoHeader = -1;
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;
/// A growing list starts with room for four and doubles.
constexpr int kFirstCapacity = 4;
// The longest run whose count fits the single byte of ObjectNullMultiple256.
constexpr int kLongestNullRun256 = 255;

// These names are written into files and compared as exact text on reading, so renaming one makes
// older snapshots unreadable.
constexpr const char* kLibrary = "RUdar.Diagnostics";
constexpr const char* kRootClass = "AssetProfilerDetail";
constexpr const char* kBundleClass = "AssetProfilerDetail+XAssetBundleInfo";
constexpr const char* kRawClass = "AssetProfilerDetail+XRawObjectInfo";
const std::string kBundleListClass = std::string("RUdar.Collections.List`1[[") + kBundleClass + ", " + kLibrary + "]]";
const std::string kRawListClass = std::string("RUdar.Collections.List`1[[") + kRawClass + ", " + kLibrary + "]]";
const std::string kStringListClass = "RUdar.Collections.List`1[[string]]";

/// What a class record holds, and so what the reader builds from it.
enum class Kind { Root, Bundle, Raw, BundleList, RawList, StringList, BundleArray, RawArray, StringArray, String };

struct Member {
    std::string name;
    BinaryType type;
    PrimitiveType primitive = PrimitiveType::None;
    /// The class of a class member, or of the elements of a class array.
    std::string typeName;
};

// Describes one class as stored. The order of `members` is both the order of values in the file
// and the index of each value in a Node.
struct Layout {
    Kind kind;
    std::string name;
    /// In the system library, which has no library record.
    bool isSystem;
    std::vector<Member> members;
};

Member Int32Member(std::string name) {
    return {std::move(name), BinaryType::Primitive, PrimitiveType::Int32, {}};
}

// The one table that Writer and Reader share. Moving, adding or removing a member here means
// changing the matching Write method and the numbered `values` in the matching Build method too,
// as nothing checks that they agree.
const std::vector<Layout>& Layouts() {
    static const std::vector<Layout> layouts = [] {
        // The three list classes differ just in name and item array; the size is at index 1, which
        // BuildList relies on.
        const auto list = [](Kind kind, const std::string& name, Member items) {
            return Layout{kind, name, true, {std::move(items), Int32Member("_size"), Int32Member("_version")}};
        };
        return std::vector<Layout>{
            {Kind::Root,
             kRootClass,
             false,
             {{"p_XAssetBundleInfos", BinaryType::SystemClass, PrimitiveType::None, kBundleListClass},
              {"p_XRawObjectInfos", BinaryType::SystemClass, PrimitiveType::None, kRawListClass}}},
            {Kind::Bundle,
             kBundleClass,
             false,
             {{"bundleName", BinaryType::String},
              Int32Member("referenceCount"),
              Int32Member("newReferenceCount"),
              Int32Member("rawReferenceCount"),
              Int32Member("destoryTime"),
              Int32Member("beginDestoryTime"),
              Int32Member("doneFrame"),
              {"rootLoad", BinaryType::Primitive, PrimitiveType::Boolean},
              Int32Member("parentNum"),
              {"rawObjects", BinaryType::SystemClass, PrimitiveType::None, kRawListClass}}},
            {Kind::Raw,
             kRawClass,
             false,
             {Int32Member("referenceCount"),
              {"assetName", BinaryType::String},
              {"instanceObjectNames", BinaryType::SystemClass, PrimitiveType::None, kStringListClass}}},
            list(Kind::BundleList, kBundleListClass,
                 {"_items", BinaryType::Class, PrimitiveType::None, std::string(kBundleClass) + "[]"}),
            list(Kind::RawList, kRawListClass,
                 {"_items", BinaryType::Class, PrimitiveType::None, std::string(kRawClass) + "[]"}),
            list(Kind::StringList, kStringListClass, {"_items", BinaryType::StringArray}),
        };
    }();
    return layouts;
}

// The array and string kinds have records of their own shape and no layout, so asking for one
// fails.
const Layout& LayoutOf(Kind kind) {
    for (const Layout& layout : Layouts())
        if (layout.kind == kind) return layout;
    Fail("no layout of the snapshot's kind {}", int(kind));
}

/// The room that a list of so many items has after growing one at a time.
int32_t CapacityOf(int count) {
    // Rounds up to a power of two, but to at least 4: 0 gives 0, 1 gives 4, 5 gives 8 and 9 gives
    // 16.
    return count == 0 ? 0 : std::max(kFirstCapacity, int(std::bit_ceil(unsigned(count))));
}

// Encodes one snapshot and is then spent, as its ids and output belong to that file.
class Writer {
public:
    Bytes Write(const AssetProfilerDetail& snapshot) {
        Byte(RecordType::Header);
        Int32(kRootId);
        Int32(kNoHeader);
        Int32(kMajorVersion);
        Int32(kMinorVersion);
        // The root's id is fixed, so counting goes on from 2. In a new snapshot the library then
        // gets 2, the bundle list 3 and the raw asset list 4.
        m_NextId = kRootId + 1;
        m_Ids[&snapshot] = kRootId;
        WriteRoot(kRootId, snapshot);
        while (!m_Pending.empty()) {
            // The job is moved out before its slot is removed. Running it may queue further jobs
            // at the end, and the loop goes on until none is left.
            const std::function<void()> next = std::move(m_Pending.front());
            m_Pending.pop_front();
            next();
        }
        Byte(RecordType::MessageEnd);
        return std::move(m_Out);
    }

private:
    void Byte(RecordType type) { m_Out.push_back(uint8_t(type)); }
    void Byte(uint8_t value) { m_Out.push_back(value); }
    void Int32(int32_t value) {
        // Lowest byte first: 258 becomes 02 01 00 00. The unsigned cast makes a negative number
        // give its two's complement bytes, so -1 is FF four times.
        for (int shift = 0; shift < 32; shift += 8) m_Out.push_back(uint8_t(uint32_t(value) >> shift));
    }
    /// Its UTF-8 length in seven-bit groups, lowest first, then the bytes.
    void String(const std::string& text) {
        auto length = uint32_t(text.size());
        // The high bit says that another group follows: length 300 is written as AC 02. The test
        // comes last, so that an empty text still writes its 0.
        do {
            const auto group = uint8_t(length & 0x7F);
            length >>= 7;
            m_Out.push_back(length ? uint8_t(group | 0x80) : group);
        } while (length);
        m_Out.insert(m_Out.end(), text.begin(), text.end());
    }

    int32_t NewId() { return m_NextId++; }

    // The first call also writes the library record into the output. It must therefore not happen
    // in the middle of another record.
    int32_t LibraryId() {
        if (m_LibraryId == 0) {
            m_LibraryId = NewId();
            Byte(RecordType::BinaryLibrary);
            Int32(m_LibraryId);
            String(kLibrary);
        }
        return m_LibraryId;
    }

    /// The first object of a class carries its member names and types; later ones refer to it.
    void ClassRecord(int32_t id, const Layout& layout) {
        // A known class is named by the id of its first object, not by a number of its own.
        if (const auto known = m_Metadata.find(layout.kind); known != m_Metadata.end()) {
            Byte(RecordType::ClassWithId);
            Int32(id);
            Int32(known->second);
            return;
        }
        // Forces the library record out before this record begins. Without it, the calls further
        // down would place it between this record's own bytes.
        for (const Member& member : layout.members)
            if (member.type == BinaryType::Class || !layout.isSystem) LibraryId();
        m_Metadata[layout.kind] = id;
        Byte(layout.isSystem ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(layout.name);
        Int32(int32_t(layout.members.size()));
        for (const Member& member : layout.members) String(member.name);
        // All names come first, then all types, then the details of those types that have any. The
        // reader makes the same passes in the same order.
        for (const Member& member : layout.members) Byte(uint8_t(member.type));
        for (const Member& member : layout.members) {
            if (member.type == BinaryType::Primitive) Byte(uint8_t(member.primitive));
            if (member.type == BinaryType::SystemClass) String(member.typeName);
            if (member.type == BinaryType::Class) {
                String(member.typeName);
                Int32(LibraryId());
            }
        }
        if (!layout.isSystem) Int32(LibraryId());
    }

    // Picks the shortest record for the run. Five items in room for eight leave three nulls,
    // written as two bytes: the tag and the count 3.
    void Nulls(int count) {
        if (count <= 0) return;
        if (count == 1) {
            Byte(RecordType::ObjectNull);
        } else if (count <= kLongestNullRun256) {
            Byte(RecordType::ObjectNullMultiple256);
            Byte(uint8_t(count));
        } else {
            Byte(RecordType::ObjectNullMultiple);
            Int32(count);
        }
    }

    // Strings are written in place and are not shared: equal texts are stored twice, each under a
    // new id.
    void StringValue(const std::string& text) {
        Byte(RecordType::ObjectString);
        Int32(NewId());
        String(text);
    }

    /// A reference to the object, which is written after the present one when it is new; a null record for none.
    template <class T> void Reference(const Ref<T>& object, void (Writer::*write)(int32_t, const T&)) {
        if (!object) return Byte(RecordType::ObjectNull);
        // Identity is the object's address, so a second mention of the same object finds its id
        // and queues nothing.
        auto [found, isNew] = m_Ids.try_emplace(object.get(), 0);
        if (isNew) {
            found->second = NewId();
            // The job keeps its own reference to the object and the id given now, since it runs
            // after this call has returned.
            m_Pending.push_back([this, id = found->second, object, write] { (this->*write)(id, *object); });
        }
        Byte(RecordType::MemberReference);
        Int32(found->second);
    }

    // The values must follow the member order in Layouts, as the file gives them no names; the
    // same holds for the other class writers.
    void WriteRoot(int32_t id, const AssetProfilerDetail& snapshot) {
        ClassRecord(id, LayoutOf(Kind::Root));
        Reference(snapshot.p_XAssetBundleInfos, &Writer::WriteBundleList);
        Reference(snapshot.p_XRawObjectInfos, &Writer::WriteRawList);
    }

    void WriteBundle(int32_t id, const Bundle& bundle) {
        ClassRecord(id, LayoutOf(Kind::Bundle));
        StringValue(bundle.bundleName);
        for (const int value : {bundle.referenceCount, bundle.newReferenceCount, bundle.rawReferenceCount,
                                bundle.destoryTime, bundle.beginDestoryTime, bundle.doneFrame})
            Int32(value);
        // The flag takes one byte, unlike the four of the numbers around it.
        Byte(uint8_t(bundle.rootLoad));
        Int32(bundle.parentNum);
        Reference(bundle.rawObjects, &Writer::WriteRawList);
    }

    void WriteRaw(int32_t id, const Raw& raw) {
        ClassRecord(id, LayoutOf(Kind::Raw));
        Int32(raw.referenceCount);
        StringValue(raw.assetName);
        Reference(raw.instanceObjectNames, &Writer::WriteStringList);
    }

    template <class Item>
    void WriteList(int32_t id, Kind kind, const List<Ref<Item>>& list, const char* itemClass,
                   void (Writer::*writeItem)(int32_t, const Item&)) {
        ClassRecord(id, LayoutOf(kind));
        // The array's id is reserved now, so that the list can refer to it before the array is
        // written.
        const int32_t itemsId = NewId();
        Byte(RecordType::MemberReference);
        Int32(itemsId);
        Int32(list.Count());
        // The count serves for `_version` as well; the reader loads that number but does not use
        // it.
        Int32(list.Count());
        // Copied because the job below runs after this call, when the `list` parameter can no
        // longer be used.
        const std::vector<Ref<Item>> items = list.items;
        m_Pending.push_back([this, itemsId, items, itemClass, writeItem] {
            Byte(RecordType::BinaryArray);
            Int32(itemsId);
            Byte(kSingleArray);
            Int32(1);
            // The array is stored at its full capacity and padded with nulls; `_size` in the list
            // record says how many slots count.
            const int32_t capacity = CapacityOf(int(items.size()));
            Int32(capacity);
            Byte(uint8_t(BinaryType::Class));
            String(itemClass);
            Int32(LibraryId());
            // Queues the records of new items behind the lists and arrays already waiting.
            for (const Ref<Item>& item : items) Reference(item, writeItem);
            Nulls(capacity - int32_t(items.size()));
        });
    }

    void WriteBundleList(int32_t id, const BundleList& list) {
        WriteList(id, Kind::BundleList, list, kBundleClass, &Writer::WriteBundle);
    }
    void WriteRawList(int32_t id, const RawList& list) {
        WriteList(id, Kind::RawList, list, kRawClass, &Writer::WriteRaw);
    }

    // Like WriteList, but the strings stand inside the array itself, so no further records are
    // queued for them.
    void WriteStringList(int32_t id, const StringList& list) {
        ClassRecord(id, LayoutOf(Kind::StringList));
        const int32_t itemsId = NewId();
        Byte(RecordType::MemberReference);
        Int32(itemsId);
        Int32(list.Count());
        Int32(list.Count());
        const std::vector<std::string> items = list.items;
        m_Pending.push_back([this, itemsId, items] {
            Byte(RecordType::ArraySingleString);
            Int32(itemsId);
            const int32_t capacity = CapacityOf(int(items.size()));
            Int32(capacity);
            for (const std::string& item : items) StringValue(item);
            Nulls(capacity - int32_t(items.size()));
        });
    }

    Bytes m_Out;
    int32_t m_NextId = kRootId;
    // 0 until the library record has been written; ids start at 1, so no real one is mistaken for
    // it.
    int32_t m_LibraryId = 0;
    // Object addresses to ids. An address identifies an object just while it lives, so the
    // snapshot must not change during writing.
    std::unordered_map<const void*, int32_t> m_Ids;
    // For each class already described, the id of the object whose record holds the description.
    std::unordered_map<Kind, int32_t> m_Metadata;
    std::deque<std::function<void()>> m_Pending;
};

/// A member's value as read: nothing, a reference to an object by id, or a number.
struct Null {};
struct Reference {
    int32_t id;
};
using Value = std::variant<Null, Reference, int32_t>;

// One object as read, before anything is built. `values` holds a class's members in layout order
// or an array's elements; `text` is filled for strings alone.
struct Node {
    Kind kind;
    std::vector<Value> values;
    std::string text;
};

/// Thrown by the reader when the root is of another class, to stop reading at once.
struct ForeignRoot {};

// Decodes one file in two steps: records into nodes, then nodes into objects. Nothing is built
// until the end record has been reached, so a file that is cut short yields no partial snapshot.
class Reader {
public:
    // The bytes and the file name are not copied, so both must outlive the reader.
    Reader(ByteView bytes, const std::string& fileName) : m_Bytes(bytes), m_FileName(fileName) {}

    Ref<AssetProfilerDetail> Read() {
        if (RecordType(Byte()) != RecordType::Header) Damaged("it does not begin with a serialization header");
        m_RootId = Int32();
        // The header's second number is skipped; the writer puts kNoHeader there.
        Int32();
        // The operands run from left to right, so the major version is read before the minor one.
        if (Int32() != kMajorVersion || Int32() != kMinorVersion) Damaged("its format version is not 1.0");
        try {
            while (ReadRecord()) {
            }
        } catch (const ForeignRoot&) {
            return nullptr;
        }
        // The end record may come without the root having been defined, which counts as damage
        // rather than as a foreign file.
        const Node& root = NodeOf(m_RootId, "the root");
        if (root.kind != Kind::Root) return nullptr;
        return BuildRoot(root);
    }

private:
    [[noreturn]] void Damaged(const std::string& reason) const {
        // While objects are being built, the offset stays where the last record ended, so the byte
        // given then does not point at the fault.
        Fail("{} is a damaged asset snapshot: {} (at byte {})", m_FileName, reason, m_Offset);
    }

    uint8_t Byte() {
        // Single bytes are taken here, with the check before the access; String and Elements test
        // the remaining length themselves.
        if (m_Offset >= m_Bytes.size()) Damaged("it is cut short");
        return m_Bytes[m_Offset++];
    }
    int32_t Int32() {
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) value |= uint32_t(Byte()) << shift;
        return int32_t(value);
    }
    /// A count of items that each take at least a byte cannot exceed the bytes left.
    int32_t Count(const char* what) {
        const int32_t count = Int32();
        // Checked before the caller reserves room, so a corrupt length cannot ask for a huge
        // allocation.
        if (count < 0 || size_t(count) > m_Bytes.size() - m_Offset)
            Damaged(fmt::format("{} {} is out of range", what, count));
        return count;
    }
    std::string String() {
        uint32_t length = 0;
        constexpr int kLongestPrefix = 5;
        for (int group = 0;; ++group) {
            // Five groups of seven bits cover a 32-bit length, so a sixth would shift beyond the
            // number.
            if (group == kLongestPrefix) Damaged("a string's length is malformed");
            const uint8_t part = Byte();
            length |= uint32_t(part & 0x7F) << (7 * group);
            if (!(part & 0x80)) break;
        }
        // Compared with what is left rather than by adding to the offset, which could not overflow
        // in this form.
        if (length > m_Bytes.size() - m_Offset)
            Damaged(fmt::format("a string of {} bytes is longer than the file", length));
        std::string text(reinterpret_cast<const char*>(m_Bytes.data() + m_Offset), length);
        m_Offset += length;
        return text;
    }

    void Define(int32_t id, Node node) {
        // An id stands for one object; accepting a second definition would make references depend
        // on the order of records.
        if (!m_Nodes.try_emplace(id, std::move(node)).second) Damaged(fmt::format("the id {} is defined twice", id));
    }

    /// Says whether another record follows.
    bool ReadRecord() {
        switch (RecordType(Byte())) {
        case RecordType::BinaryLibrary: {
            const int32_t id = Int32();
            if (String() != kLibrary) Damaged("it names another library");
            m_Libraries.push_back(id);
            return true;
        }
        case RecordType::ClassWithMembersAndTypes: ReadClass(false); return true;
        case RecordType::SystemClassWithMembersAndTypes: ReadClass(true); return true;
        case RecordType::ClassWithId: {
            const int32_t id = Int32();
            // The second number is the id of an object whose class was described earlier, so a
            // description must come before its use.
            const auto layout = m_Metadata.find(Int32());
            if (layout == m_Metadata.end()) Damaged("an object refers to a class that the file never describes");
            ReadObject(id, *layout->second);
            return true;
        }
        case RecordType::BinaryArray: ReadClassArray(); return true;
        case RecordType::ArraySingleString: ReadStringArray(); return true;
        case RecordType::ObjectString: {
            const int32_t id = Int32();
            Define(id, Node{Kind::String, {}, String()});
            return true;
        }
        case RecordType::MessageEnd: return false;
        // The tag has already been consumed, hence the step back by one to name it.
        default: Damaged(fmt::format("record type {} is not one of a snapshot", m_Bytes[m_Offset - 1]));
        }
    }

    void CheckLibrary(int32_t id) const {
        // The library record has to come before the class, which is the order that Writer keeps.
        if (std::ranges::find(m_Libraries, id) == m_Libraries.end()) Damaged("a class names a library never defined");
    }

    void ReadClass(bool isSystem) {
        const int32_t id = Int32();
        const std::string name = String();
        const Layout* layout = nullptr;
        for (const Layout& known : Layouts())
            if (known.name == name && known.isSystem == isSystem) layout = &known;
        // An unknown class at the root means a file of some other content, which gives none. The
        // same name anywhere else is damage, so this test must come first.
        if (!layout && id == m_RootId) throw ForeignRoot{};
        if (!layout) Damaged(fmt::format("it names the class \"{}\"", name));
        // A class known here but not fit for a root, such as a lone list, is also treated as
        // foreign content.
        if (id == m_RootId && layout->kind != Kind::Root) throw ForeignRoot{};

        // The description must match the table exactly, since the values after it are read by the
        // table and not by what the file says.
        const size_t count = size_t(Count("a member count"));
        if (count != layout->members.size()) Damaged(fmt::format("class \"{}\" has other members", name));
        for (const Member& member : layout->members)
            if (String() != member.name) Damaged(fmt::format("class \"{}\" has other members", name));
        for (const Member& member : layout->members)
            if (BinaryType(Byte()) != member.type)
                Damaged(fmt::format("member {} of \"{}\" has another type", member.name, name));
        for (const Member& member : layout->members) {
            bool same = true;
            // The details are read even for a member that turns out wrong, and a member without
            // details keeps `same` true.
            if (member.type == BinaryType::Primitive) same = PrimitiveType(Byte()) == member.primitive;
            if (member.type == BinaryType::SystemClass) same = String() == member.typeName;
            if (member.type == BinaryType::Class) {
                same = String() == member.typeName;
                CheckLibrary(Int32());
            }
            if (!same) Damaged(fmt::format("member {} of \"{}\" has another type", member.name, name));
        }
        if (!isSystem) CheckLibrary(Int32());
        // Kept under the object's id, which later objects of this class name in their ClassWithId
        // record.
        m_Metadata[id] = layout;
        ReadObject(id, *layout);
    }

    void ReadObject(int32_t id, const Layout& layout) {
        // Needed besides the tests in ReadClass, because a root written as ClassWithId does not
        // pass through them.
        if (id == m_RootId && layout.kind != Kind::Root) throw ForeignRoot{};
        Node node{layout.kind, {}, {}};
        for (const Member& member : layout.members) {
            if (member.type == BinaryType::Primitive) {
                if (member.primitive == PrimitiveType::Int32) {
                    node.values.emplace_back(Int32());
                } else {
                    const uint8_t flag = Byte();
                    // Any other byte means that reading has lost its place or the file is corrupt.
                    if (flag > 1) Damaged(fmt::format("member {} is no boolean", member.name));
                    node.values.emplace_back(int32_t(flag));
                }
            } else {
                node.values.push_back(ReferenceValue(member.type == BinaryType::String, member.name));
            }
        }
        // Defined after its members, so strings stored inside the object have their nodes first.
        Define(id, std::move(node));
    }

    /// A reference, a null, or for strings the string itself.
    Value ReferenceValue(bool mayBeString, const std::string& what) {
        switch (RecordType(Byte())) {
        case RecordType::MemberReference: return Reference{Int32()};
        case RecordType::ObjectNull: return Null{};
        case RecordType::ObjectString:
            if (mayBeString) {
                // Read in its own statement, because the id stands before the text in the file.
                const int32_t id = Int32();
                Define(id, Node{Kind::String, {}, String()});
                return Reference{id};
            }
            // A string where an object belongs is reported like any other unfit record.
            [[fallthrough]];
        default: Damaged(fmt::format("{} holds a value of the wrong kind", what));
        }
    }

    void ReadClassArray() {
        const int32_t id = Int32();
        if (Byte() != kSingleArray || Int32() != 1) Damaged("an item array is not a single array");
        const int32_t length = Count("an array length");
        if (BinaryType(Byte()) != BinaryType::Class) Damaged("an item array holds no records");
        const std::string itemClass = String();
        CheckLibrary(Int32());
        // The element class decides the node's kind, against which Target later checks the list
        // that refers to this array.
        Kind kind;
        if (itemClass == kBundleClass)
            kind = Kind::BundleArray;
        else if (itemClass == kRawClass)
            kind = Kind::RawArray;
        else
            Damaged(fmt::format("an array holds the class \"{}\"", itemClass));
        Define(id, Node{kind, Elements(length, false), {}});
    }

    void ReadStringArray() {
        const int32_t id = Int32();
        const int32_t length = Count("an array length");
        Define(id, Node{Kind::StringArray, Elements(length, true), {}});
    }

    std::vector<Value> Elements(int32_t length, bool ofStrings) {
        std::vector<Value> elements;
        elements.reserve(size_t(length));
        while (int32_t(elements.size()) < length) {
            // The tag is only looked at, since ReferenceValue reads it again for a single element.
            // At the end of the data 0xFF stands in for it, and ReferenceValue then reports the
            // file as cut short.
            const RecordType type = RecordType(m_Bytes.size() > m_Offset ? m_Bytes[m_Offset] : 0xFF);
            int32_t nulls = 0;
            if (type == RecordType::ObjectNullMultiple256) {
                ++m_Offset;
                nulls = Byte();
            } else if (type == RecordType::ObjectNullMultiple) {
                ++m_Offset;
                nulls = Int32();
            }
            if (type != RecordType::ObjectNullMultiple256 && type != RecordType::ObjectNullMultiple) {
                elements.push_back(ReferenceValue(ofStrings, "an array"));
                continue;
            }
            // With 5 of 8 elements read, a run of 3 is accepted and one of 4 is not. A run of 0
            // adds nothing, but its bytes are used up, so the loop still ends.
            if (nulls < 0 || nulls > length - int32_t(elements.size()))
                Damaged("a run of nulls passes the array's end");
            elements.insert(elements.end(), size_t(nulls), Null{});
        }
        return elements;
    }

    const Node& NodeOf(int32_t id, const std::string& what) const {
        const auto found = m_Nodes.find(id);
        if (found == m_Nodes.end()) Damaged(fmt::format("{} refers to the id {}, which it never defines", what, id));
        return found->second;
    }

    /// The node that a value refers to, which must be of that kind; null for none.
    const Node* Target(const Value& value, Kind kind, const std::string& what) const {
        if (std::holds_alternative<Null>(value)) return nullptr;
        // Reading the reference assumes that the value is no number. The layouts ensure it, as
        // callers pass just members and elements that are not primitive.
        const Node& node = NodeOf(std::get<Reference>(value).id, what);
        if (node.kind != kind) Damaged(fmt::format("{} refers to an object of the wrong kind", what));
        return &node;
    }

    // For primitive members alone; booleans were stored as 0 or 1 and come through here too.
    static int32_t Number(const Value& value) { return std::get<int32_t>(value); }

    std::string Text(const Value& value, const std::string& what) const {
        const Node* node = Target(value, Kind::String, what);
        // Null is legal in the stream, but a name in a record must be present.
        if (!node) Damaged(fmt::format("{} is missing", what));
        return node->text;
    }

    /// The list's first `_size` items, each built once however often it is referred to.
    template <class Item, class Build>
    Ref<List<Item>> BuildList(const Value& value, Kind listKind, Kind arrayKind, const std::string& what, Build build) {
        const Node* node = Target(value, listKind, what);
        if (!node) return nullptr;
        const int32_t id = std::get<Reference>(value).id;
        // Keeps sharing intact: two references to one list give the same object. The kind was
        // checked above, so the cast fits what was stored under this id.
        if (const auto made = m_Lists.find(id); made != m_Lists.end()) return made->second.template As<List<Item>>();
        const Node* items = Target(node->values[0], arrayKind, what + "'s items");
        const int32_t size = Number(node->values[1]);
        // The size may be below the array's length, and the padding beyond it is dropped: size 5
        // of 8 slots builds five items.
        if (!items || size < 0 || size > int32_t(items->values.size()))
            Damaged(fmt::format("{} counts {} items", what, size));
        const auto list = New<List<Item>>();
        // Building goes from bundles to raw assets to name lists and never back up, so even a file
        // whose ids form a loop cannot recurse without end.
        for (int32_t index = 0; index < size; ++index) list->Add(build(items->values[size_t(index)]));
        m_Lists[id] = list;
        return list;
    }

    Ref<Raw> BuildRaw(const Value& value) {
        const Node* node = Target(value, Kind::Raw, "a raw asset");
        if (!node) return nullptr;
        // Looked up after the kind check and filled once, so a bundle and the flat list end up
        // with the same record. FindXAssetBundleInfoByRawInfo works on a loaded snapshot for that
        // reason.
        Ref<Counted>& made = m_Records[std::get<Reference>(value).id];
        if (made) return made.As<Raw>();
        const auto raw = New<Raw>();
        // The indices are the positions in the Raw layout; `rawObject` and `instanceObjects` are
        // not stored and stay none.
        raw->referenceCount = Number(node->values[0]);
        raw->assetName = Text(node->values[1], "a raw asset's name");
        raw->instanceObjectNames =
            BuildList<std::string>(node->values[2], Kind::StringList, Kind::StringArray, "a raw asset's instance names",
                                   [this](const Value& item) {
                                       // A null inside the counted items becomes an empty name,
                                       // unlike an asset's or bundle's own name, where it is an
                                       // error.
                                       return std::holds_alternative<Null>(item) ? std::string() : Text(item, "a name");
                                   });
        made = raw;
        return raw;
    }

    Ref<Bundle> BuildBundle(const Value& value) {
        const Node* node = Target(value, Kind::Bundle, "a bundle");
        if (!node) return nullptr;
        // This slot is held while the raw assets below add entries to the same map. That works
        // because std::unordered_map keeps references to its elements valid when it grows.
        Ref<Counted>& made = m_Records[std::get<Reference>(value).id];
        if (made) return made.As<Bundle>();
        const auto bundle = New<Bundle>();
        bundle->bundleName = Text(node->values[0], "a bundle's name");
        bundle->referenceCount = Number(node->values[1]);
        bundle->newReferenceCount = Number(node->values[2]);
        bundle->rawReferenceCount = Number(node->values[3]);
        bundle->destoryTime = Number(node->values[4]);
        bundle->beginDestoryTime = Number(node->values[5]);
        bundle->doneFrame = Number(node->values[6]);
        bundle->rootLoad = Number(node->values[7]) != 0;
        bundle->parentNum = Number(node->values[8]);
        // May be none, for a bundle that owned no cached asset.
        bundle->rawObjects = RawListOf(node->values[9], "a bundle's raw assets");
        made = bundle;
        return bundle;
    }

    Ref<RawList> RawListOf(const Value& value, const std::string& what) {
        return BuildList<Ref<Raw>>(value, Kind::RawList, Kind::RawArray, what,
                                   [this](const Value& item) { return BuildRaw(item); });
    }

    Ref<AssetProfilerDetail> BuildRoot(const Node& root) {
        const auto snapshot = New<AssetProfilerDetail>();
        snapshot->p_XAssetBundleInfos =
            BuildList<Ref<Bundle>>(root.values[0], Kind::BundleList, Kind::BundleArray, "the bundle list",
                                   [this](const Value& item) { return BuildBundle(item); });
        // Raw assets already built for a bundle are taken from m_Records here, so the order of the
        // two lists does not matter.
        snapshot->p_XRawObjectInfos = RawListOf(root.values[1], "the raw asset list");
        // Other code reads both lists without testing them, so a null that the format allows is
        // refused here.
        if (!snapshot->p_XAssetBundleInfos || !snapshot->p_XRawObjectInfos) Damaged("the root lacks a list");
        return snapshot;
    }

    ByteView m_Bytes;
    const std::string& m_FileName;
    // The next byte to read; it stays at or below the size, which keeps the subtractions from
    // wrapping around.
    size_t m_Offset = 0;
    int32_t m_RootId = 0;
    std::vector<int32_t> m_Libraries;
    // Described classes by the id of their first object; the pointers lead into the static table
    // of Layouts and stay valid.
    std::unordered_map<int32_t, const Layout*> m_Metadata;
    std::unordered_map<int32_t, Node> m_Nodes;
    // Finished bundles and raw assets by id. Lists have a map of their own below, and both hold a
    // base type that is cast back on reuse.
    std::unordered_map<int32_t, Ref<Counted>> m_Records;
    std::unordered_map<int32_t, Ref<Counted>> m_Lists;
};

} // namespace

// A new Writer for each call, so ids and output start afresh.
Bytes Write(const AssetProfilerDetail& snapshot) {
    return Writer().Write(snapshot);
}

Ref<AssetProfilerDetail> Read(ByteView bytes, const std::string& fileName) {
    return Reader(bytes, fileName).Read();
}

} // namespace AssetProfilerDetailFile
