/*
 * Converts between JSON and described values in both directions. Reader and Writer each switch on
 * a type's kind and recurse through items, members and references, so a new kind needs a case in
 * both. Reading works on values that exist already: what the JSON does not mention keeps its
 * value, and new objects come from Serializer::Create. A record is notified once its members are
 * read. Reader keeps the caller's JsonPath in step with its position, while Writer counts its
 * depth to stop at cycles.
 */
#include "engine/reflect/Serializer.h"

#include "engine/base/Color.h"
#include "engine/base/Color32.h"
#include "engine/base/Curve.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Strings.h"

namespace Engine {
namespace {

using Reflect::At;
using Reflect::ClassOf;
using Reflect::Kind;
using Reflect::StoredMember;
using Reflect::Value;

constexpr std::string_view kTypeKey = "$type";

const Type& ClassOfObject(const Counted& object) {
    const Type* type = Reflect::DynamicType(object);
    if (!type) Fail("the object's class is not described");
    return *type;
}

/// "speed" also names `m_Speed`.
bool IsKeyOf(std::string_view key, std::string_view member) {
    if (key == member) return true;
    // Only the first letter may differ in case: "speed" and "Speed" name m_Speed, "sPeed" does
    // not. The test for an empty key comes first because substr would throw on a member named just
    // "m_".
    return member.starts_with("m_") && !key.empty() && member.size() == key.size() + 2 &&
           Strings::EqualsIgnoreCase(member.substr(2, 1), key.substr(0, 1)) && member.substr(3) == key.substr(1);
}

bool IsNumber(const Type& type) {
    return type.kind == Kind::Integer || type.kind == Kind::Float || type.kind == Kind::Double;
}

/// A kind that reading replaces whole, or not at all when it fails.
bool IsPlain(const Type& type) {
    return IsNumber(type) || type.kind == Kind::Bool || type.kind == Kind::Enum || type.kind == Kind::String;
}

// Names must match exactly, case included. Those passed over are collected so that the failure can
// list what is allowed.
int64_t EnumeratorValue(const Type& type, const std::string& name) {
    std::vector<std::string> names;
    for (const Reflect::Enumerator& enumerator : type.enumerators) {
        if (name == enumerator.name) return enumerator.value;
        names.emplace_back(enumerator.name);
    }
    Fail("\"{}\" is not a {} ({})", name, type.name, Strings::Join(names, ", "));
}

// Integers stay apart from floats, so 3 and 3.0 can arrive as different alternatives of the Any.
// Null does not get here, since Read deals with it first.
Any ToAny(const Json& json) {
    if (json.IsBool()) return json.AsBool();
    if (json.IsInteger()) return json.AsInt64();
    if (json.IsNumber()) return json.AsDouble();
    return json.AsString();
}

class Reader {
public:
    Reader(const JsonReading& reading, JsonPath& path) : m_Reading(reading), m_Path(path) {}

    void Read(const Json& json, const Type& type, void* value) {
        // Handled before the switch, so the cases below need not expect null.
        if (json.IsNull()) return ReadNull(type, value);
        switch (type.kind) {
        case Kind::Bool: At<bool>(value) = json.AsBool(); return;
        case Kind::Integer: return StoreInteger(type, value, IntegerOf(json, type));
        case Kind::Enum: return StoreInteger(type, value, EnumOf(json, type));
        case Kind::Float: At<float>(value) = json.AsFloat(); return;
        case Kind::Double: At<double>(value) = json.AsDouble(); return;
        case Kind::String: At<std::string>(value) = json.AsString(); return;
        case Kind::Bytes: return ReadBytes(json, At<Bytes>(value));
        case Kind::Any: At<Any>(value) = ToAny(json); return;
        case Kind::Optional: return ReadOptional(json, type, value);
        case Kind::Sequence: return ReadSequence(json, type, value);
        case Kind::Class: return ReadClass(json, type, value);
        case Kind::Ref: return ReadReference(json, *type.element, At<RefBase>(value));
        // A weak reference can only be given by name. An object written out in place would have no
        // owner and be gone at once.
        case Kind::WeakRef: At<WeakRefBase>(value) = WeakRefBase(Resolve(json, *type.element).counted()); return;
        default: Fail("{} cannot be read from JSON", type.DisplayName());
        }
    }

    // Maps and sequences are tested first because they may be classes as well, and their contents
    // are items, not members. They return without a notification; only records get one.
    void ReadClass(const Json& json, const Type& type, void* self) {
        if (type.map) return ReadMap(json, type, self);
        if (type.sequence) return ReadSequence(json, type, self);
        if (json.IsObject())
            ReadMembers(json.AsObject(), type, self);
        else
            ReadShortForm(json, type, self);
        type.NotifyRead(self);
    }

private:
    /// Null empties what can be empty, and leaves the rest alone.
    static void ReadNull(const Type& type, void* value) {
        // A number, a flag, an enum, a list or a record keeps the value it has.
        if (type.kind == Kind::Ref || type.kind == Kind::WeakRef || type.kind == Kind::Optional ||
            type.kind == Kind::String || type.kind == Kind::Any)
            type.assign(value, Value(type).get());
    }

    int64_t IntegerOf(const Json& json, const Type& type) const {
        // Lets the caller give texts and arrays a meaning where an integer is expected. Without
        // the hook they go on to the plain conversion.
        if (m_Reading.integerOf && (json.IsString() || json.IsArray())) return m_Reading.integerOf(json);
        // Unsigned 64-bit numbers travel through int64_t with their bits unchanged:
        // 18446744073709551615 is carried as -1. Narrower types fit as they are and are
        // range-checked by StoreInteger.
        return type.size == sizeof(uint64_t) && !type.isSigned ? static_cast<int64_t>(json.AsUInt64()) : json.AsInt64();
    }

    static int64_t EnumOf(const Json& json, const Type& type) {
        if (!json.IsString()) return json.AsInt64();
        int64_t value = 0;
        // Flags are joined with "|": if Left is 1 and Top is 4, "Left | Top" gives 5. A number is
        // taken as it stands, without looking for an enumerator of that value.
        for (const std::string& name : Strings::Split(json.AsString(), '|'))
            value |= EnumeratorValue(type, Strings::Trim(name));
        return value;
    }

    // The width is checked here, for integers and enums alike: 300 does not fit an 8-bit type and
    // fails instead of wrapping.
    static void StoreInteger(const Type& type, void* value, int64_t number) {
        if (!type.WriteInteger(value, number)) Fail("{} does not fit a {}", number, type.name);
    }

    // A text gives its own bytes; an array is read as a list of numbers, which is also the form
    // that Writer produces.
    void ReadBytes(const Json& json, Bytes& bytes) {
        if (json.IsString())
            bytes = ToBytes(json.AsString());
        else
            ReadSequence(json, kByteList, &bytes);
    }

    void ReadOptional(const Json& json, const Type& type, void* self) {
        // Read into a fresh item first, so a failure leaves the optional as it was.
        const Value item(*type.element);
        Read(json, *type.element, item.get());
        type.sequence->set(self, 0, item.get());
    }

    void ReadSequence(const Json& json, const Type& type, void* self) {
        const Json::Array& items = json.AsArray();
        // A sequence of fixed length refuses to resize, so the JSON must give exactly as many
        // items as it has.
        if (!type.sequence->resize(self, items.size()))
            Fail("expected {} items, got {}", type.sequence->size(self), items.size());
        // A plain value that is given replaces the item whole, and is read in its place; the others, and a null,
        // which leaves some kinds as they are, are read into a fresh item that then replaces the item.
        const bool readsInPlace = type.sequence->at && IsPlain(*type.element);
        for (size_t index = 0; index < items.size(); ++index) {
            if (readsInPlace && !items[index].IsNull()) {
                m_Path.InItem(index, [&] { Read(items[index], *type.element, type.sequence->at(self, index)); });
                continue;
            }
            // Fresh rather than the current item, so nothing of the old one shows through: reading
            // [5, null] over [1, 2] does not keep the 2.
            const Value item(*type.element);
            m_Path.InItem(index, [&] { Read(items[index], *type.element, item.get()); });
            type.sequence->set(self, index, item.get());
        }
    }

    // Adds to the map: entries that the JSON does not name stay, and one that it names is replaced
    // whole, not edited.
    void ReadMap(const Json& json, const Type& type, void* self) {
        for (const Json::Member& entry : json.AsObject()) {
            const Value key(*type.key), item(*type.element);
            m_Path.InMember(entry.first, [&] {
                // JSON keys are always texts. For a map with integer keys "12" is parsed to the
                // number 12, while an enumerator's name does not parse and is passed on as text.
                const auto number = type.key->kind == Kind::String ? std::nullopt : Json::TryParse(entry.first);
                Read(number ? *number : Json(entry.first), *type.key, key.get());
                Read(entry.second, *type.element, item.get());
            });
            type.map->set(self, key.get(), item.get());
        }
    }

    RefBase Resolve(const Json& json, const Type& type) const {
        // Names can be looked up only if the caller has supplied a way to do so.
        if (!m_Reading.resolve) Fail("a {} cannot be referred to here", type.DisplayName());
        return m_Reading.resolve(json.AsString(), type);
    }

    // A text names an existing object, and anything else describes one in place. Containers are
    // excluded from the first form because they have no name to be found by.
    void ReadReference(const Json& json, const Type& declared, RefBase& reference) {
        const bool isContainer = declared.sequence || declared.map;
        if (json.IsString() && !isContainer) {
            reference = Resolve(json, declared);
            return;
        }
        // A record that is there already is edited. One with an identity may be shared, so it never is.
        const bool edits = reference && !isContainer && !declared.IsByIdentity() && !json.Contains(kTypeKey);
        // With "$type" present a new object is made even if the old one is of that class, so its
        // other fields start from their defaults.
        const RefBase object = edits ? reference : Serializer::Create(json, declared);
        // When an object is edited this is its actual class, so fields of a derived class can be
        // set through a reference to the base.
        const Type& type = isContainer ? declared : ClassOfObject(*object.counted());
        ReadClass(json, type, type.fromCounted(object.counted()));
        // Assigned last, so that a new object becomes visible only once it has been read
        // completely.
        reference = object;
    }

    void ReadMembers(const Json::Object& members, const Type& type, void* self) {
        // Checked before the first member is read, so an unknown key leaves this record unchanged.
        if (m_Reading.refuseUnknownKeys) RefuseUnknownKeys(members, type, self);
        // Members are read in the order of the description, not of the JSON. Each comes with the
        // address of the part it belongs to, which need not be `self`. If several keys name one
        // member, they are read in turn and the last plain value stays.
        type.ForEachStored(self, [&](const StoredMember& stored, void* owner) {
            for (const Json::Member& member : members)
                if (IsKeyOf(member.first, stored.name))
                    m_Path.InMember(member.first, [&] { ReadMember(member.second, stored, owner); });
        });
    }

    void RefuseUnknownKeys(const Json::Object& members, const Type& type, void* self) {
        std::vector<std::string_view> names;
        type.ForEachStored(self, [&](const StoredMember& stored, void*) { names.emplace_back(stored.name); });
        for (const Json::Member& member : members) {
            const auto matches = [&](std::string_view name) { return IsKeyOf(member.first, name); };
            // "$type" is not a field, but Create has its use for it, so it is let through.
            if (member.first == kTypeKey || std::ranges::any_of(names, matches)) continue;
            // Failing inside InMember puts the offending key on the path.
            m_Path.InMember(member.first,
                            [&] { Fail("{} has no such field (it has: {})", type.name, fmt::join(names, ", ")); });
        }
    }

    void ReadMember(const Json& json, const StoredMember& stored, void* owner) {
        if (stored.address) return Read(json, *stored.type, stored.address(owner));
        const Value value(*stored.type);
        // The current value is fetched first, so that a partial record keeps the rest: {"x": 1}
        // read over x = 5, y = 6 writes back x = 1, y = 6.
        stored.Read(owner, value.get());
        Read(json, *stored.type, value.get());
        stored.Write(owner, value.get());
    }

    // Accepts compact forms in place of an object. The special cases must come before the general
    // one, which demands one number per stored member: [1, 0, 0] for a Color is filled up with an
    // alpha of 1 here, but would fail there for having three numbers instead of four.
    void ReadShortForm(const Json& json, const Type& type, void* self) {
        const bool isTriple = json.IsArray() && json.size() == 3;
        if (&type == &ClassOf<Color>() && json.IsString())
            At<Color>(self) = ParseColor(json.AsString());
        else if (&type == &ClassOf<Color32>() && json.IsString())
            At<Color32>(self) = Color32(ParseColor(json.AsString()));
        else if (&type == &ClassOf<Color>() && isTriple)
            ReadNumbers({json[0], json[1], json[2], 1}, type, self);
        else if (&type == &ClassOf<Color32>() && isTriple)
            ReadNumbers({json[0], json[1], json[2], 255}, type, self);
        else if (&type == &ClassOf<Quaternion>() && isTriple)
            At<Quaternion>(self) = Quaternion::Euler(json[0].AsFloat(), json[1].AsFloat(), json[2].AsFloat());
        else if (&type == &ClassOf<Keyframe>() && json.IsArray() && json.size() == 2)
            ReadNumbers({json[0], json[1], 0, 0}, type, self);
        else if (&type == &ClassOf<Curve>() && json.IsArray())
            ReadSequence(json, Reflect::TypeOf<std::vector<Keyframe>>(), &At<Curve>(self).keys);
        else if (json.IsArray() && IsRecordOfNumbers(type))
            ReadNumbers(json.AsArray(), type, self);
        else
            Fail("expected a {} (an object), got {}", type.name, json.kindName());
    }

    static Color ParseColor(const std::string& text) {
        Color color;
        if (!Color::TryParseHtml(text, color)) Fail("\"{}\" is not a colour", text);
        return color;
    }

    static bool IsRecordOfNumbers(const Type& type) {
        // ReadNumbers fills only the type's own members, so a type with bases is excluded. The
        // test for an empty list is needed because all_of is true of it.
        return !type.IsCounted() && type.bases.empty() && !type.stored.empty() &&
               std::ranges::all_of(type.stored, [](const StoredMember& stored) { return IsNumber(*stored.type); });
    }

    void ReadNumbers(const Json::Array& items, const Type& type, void* self) {
        if (items.size() != type.stored.size())
            Fail("a {} has {} numbers, got {}", type.name, type.stored.size(), items.size());
        // Numbers are matched to members by position, so reordering the stored members of such a
        // type changes what existing arrays mean.
        for (size_t index = 0; index < items.size(); ++index)
            m_Path.InItem(index, [&] { ReadMember(items[index], type.stored[index], self); });
    }

    // Describes Bytes as an ordinary list, so that ReadSequence can fill it.
    static constexpr Type kByteList = Reflect::SequenceType<Bytes>();

    // Both are references to the caller's objects, so a Reader must not outlive the call it is
    // made for.
    const JsonReading& m_Reading;
    JsonPath& m_Path;
};

// The counterpart of Reader. It needs no path, but one Writer must serve a whole document, as the
// depth is counted across its nested calls.
class Writer {
public:
    Json Write(const Type& type, const void* value) {
        switch (type.kind) {
        case Kind::Bool: return At<bool>(value);
        case Kind::Integer:
        case Kind::Enum: return WriteInteger(type, value);
        case Kind::Float: return At<float>(value);
        case Kind::Double: return At<double>(value);
        case Kind::String: return At<std::string>(value);
        case Kind::Bytes: return Json::Array(At<Bytes>(value).begin(), At<Bytes>(value).end());
        case Kind::Any: return WriteAny(At<Any>(value));
        // An empty optional becomes null, which ReadNull turns back into an empty one.
        case Kind::Optional: return type.sequence->size(value) ? WriteItem(type, value, 0) : Json();
        case Kind::Sequence: return WriteSequence(type, value);
        case Kind::Class: return WriteClass(type, value);
        case Kind::Ref: return WriteReference(*type.element, At<RefBase>(value));
        // Weak references, callbacks and events end here; the first of these can be read but not
        // written.
        default: Fail("{} cannot be written as JSON", type.DisplayName());
        }
    }

    Json WriteClass(const Type& type, const void* self) {
        // References are written out in place, so a cycle would recurse forever. The limit turns
        // that into a failure, and keeps the nesting of records within what Json allows.
        if (++m_Depth > Json::kMaxDepth) Fail("{} nests too deeply, or contains itself", type.DisplayName());
        Json json = type.map        ? WriteMap(type, self)
                    : type.sequence ? WriteSequence(type, self)
                                    : WriteMembers(type, self);
        --m_Depth;
        return json;
    }

private:
    // Enums are written as numbers too, which EnumOf accepts. The unsigned cast undoes the one
    // made on reading, so -1 in a uint64_t comes out as 18446744073709551615.
    static Json WriteInteger(const Type& type, const void* value) {
        const int64_t number = type.ReadInteger(value);
        return type.isSigned ? Json(number) : Json(static_cast<uint64_t>(number));
    }

    static Json WriteAny(const Any& any) {
        if (const auto* flag = any.If<bool>()) return *flag;
        if (const auto* integer = any.If<int64_t>()) return *integer;
        if (const auto* real = any.If<double>()) return *real;
        if (const auto* text = any.If<std::string>()) return *text;
        // Types and objects have no JSON form inside an Any; only nil is left to become null.
        if (!any.IsNil()) Fail("{} cannot be written as JSON", any.ToString());
        return nullptr;
    }

    Json WriteItem(const Type& type, const void* self, size_t index) {
        const Value item(*type.element);
        type.sequence->get(self, index, item.get());
        return Write(*type.element, item.get());
    }

    Json WriteSequence(const Type& type, const void* self) {
        Json::Array items;
        for (size_t index = 0; index < type.sequence->size(self); ++index)
            items.push_back(WriteItem(type, self, index));
        return items;
    }

    Json WriteMap(const Type& type, const void* self) {
        Json::Object members;
        type.map->forEach(self, [&](const void* key, const void* value) {
            // JSON keys must be texts, so another kind of key is dumped: 12 becomes "12", which
            // ReadMap parses back.
            const Json name = Write(*type.key, key);
            members.emplace_back(name.IsString() ? name.AsString() : name.Dump(), Write(*type.element, value));
        });
        return members;
    }

    Json WriteMembers(const Type& type, const void* self) {
        Json::Object members;
        // ForEachStored takes a mutable pointer, but here the members are only read.
        type.ForEachStored(const_cast<void*>(self), [&](const StoredMember& stored, void* owner) {
            Value copy;
            // Filled only for a member without an address; the others are written straight from
            // the object, without a copy.
            if (!stored.address) stored.Read(owner, copy.Construct(*stored.type));
            members.emplace_back(stored.name, Write(*stored.type, stored.address ? stored.address(owner) : copy.get()));
        });
        return members;
    }

    Json WriteReference(const Type& declared, const RefBase& reference) {
        if (!reference) return nullptr;
        // The registry cannot tell what a container holds, so for one the declared type is used.
        const Type& type = declared.sequence || declared.map ? declared : ClassOfObject(*reference.counted());
        // Written out in place, the object would come back as a second one, and its identity would
        // be lost.
        if (type.IsByIdentity()) Fail("a reference to a {} cannot be written as JSON", type.name);
        Json json = WriteClass(type, type.fromCounted(reference.counted()));
        // Named only when the declared type would mislead Create, and by its full name, since a
        // short one may be ambiguous.
        if (&type != &declared) json.AsObject().emplace(json.AsObject().begin(), kTypeKey, type.fullName);
        return json;
    }

    int m_Depth = 0;
};

} // namespace

void JsonPath::RequireOnly(const Json& json, std::span<const std::string_view> keys) {
    ForEachMember(json, [&](const std::string& key, const Json&) {
        if (std::ranges::find(keys, key) == keys.end()) Fail("unknown key (there are: {})", fmt::join(keys, ", "));
    });
}

void Serializer::ReadValue(const Json& json, const Type& type, void* value, const JsonReading& reading,
                           JsonPath& path) {
    Reader(reading, path).Read(json, type, value);
}

// Fills an existing object, whose class is fixed: a "$type" in the JSON is passed over here.
void Serializer::ReadObject(const Json& json, Counted& object, const JsonReading& reading, JsonPath& path) {
    const Type& type = ClassOfObject(object);
    Reader(reading, path).ReadClass(json, type, type.fromCounted(&object));
}

Json Serializer::WriteValue(const Type& type, const void* value) {
    return Writer().Write(type, value);
}

Json Serializer::WriteObject(const Counted& object) {
    const Type& type = ClassOfObject(object);
    return Writer().WriteClass(type, type.fromCounted(const_cast<Counted*>(&object)));
}

// Makes the object but does not fill it; the caller reads the same JSON into it afterwards.
// FindType also accepts a short name, as long as a single type has it.
RefBase Serializer::Create(const Json& json, const Type& declared) {
    const Type* type = &declared;
    // The keys of a map are data, so "$type" has no special meaning among them.
    if (const Json* name = declared.map ? nullptr : json.Find(kTypeKey)) {
        type = Reflect::FindType(name->AsString());
        if (!type) Fail("there is no type \"{}\"", name->AsString());
        // Without this check, the reference could come to hold an object of an unrelated class.
        if (!type->IsA(declared)) Fail("{} is not a {}", type->name, declared.name);
    }
    if (!type->create || type->IsFactoryMade()) Fail("a {} cannot be written out in place", type->DisplayName());
    return type->create();
}

} // namespace Engine
