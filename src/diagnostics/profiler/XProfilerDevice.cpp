#include "diagnostics/profiler/XProfilerDevice.h"

#include "core/EngineExtension.h"
#include "engine/host/Device.h"
#include "engine/reflect/Any.h"
#include "engine/ui/text/Text.h"

using namespace Engine;

namespace {

/// A fact is a static of the device that takes nothing and gives something.
bool IsFact(const Reflect::Member& member) {
    return member.isStatic && member.parameters.empty() && member.call &&
           (member.role == Reflect::Role::Getter || member.role == Reflect::Role::Method) && member.type &&
           member.type->kind != Reflect::Kind::Void;
}

/// The text of a value that a fact gave; empty for a kind that has none.
std::string TextOf(const Type& type, const void* value) {
    using Reflect::Kind;
    switch (type.kind) {
    case Kind::Bool: return Any(*static_cast<const bool*>(value)).ToString();
    case Kind::Integer: return Any(type.ReadInteger(value)).ToString();
    case Kind::Enum: {
        const int64_t number = type.ReadInteger(value);
        for (const Reflect::Enumerator& enumerator : type.enumerators)
            if (enumerator.value == number) return enumerator.name;
        return Any(number).ToString();
    }
    case Kind::Float: return Any(double(*static_cast<const float*>(value))).ToString();
    case Kind::Double: return Any(*static_cast<const double*>(value)).ToString();
    case Kind::String: return *static_cast<const std::string*>(value);
    default: return {};
    }
}

} // namespace

void XProfilerDevice::OnStart() {
    const Ref<Transform> root = transform();
    m_Text = EngineExtension::FindComponent<Text>(root, "Scroll View/Viewport/Content");
    m_TextValue = EngineExtension::FindComponent<Text>(root, "Scroll View/Viewport/Content/Text_value");
    Refresh();
}

void XProfilerDevice::OnEnable() {
    Refresh();
}

void XProfilerDevice::Refresh() {
    if (!m_Text) return;
    std::string names;
    std::string values;
    for (const Reflect::Member& member : Reflect::ClassOf<Device>().members) {
        if (!IsFact(member)) continue;
        Reflect::Value result;
        result.Construct(*member.type, [&](void* memory) { member.call(nullptr, nullptr, 0, memory); });
        names += member.name;
        names += '\n';
        values += TextOf(*member.type, result.get());
        values += '\n';
    }
    m_Text->set_text(names);
    if (m_TextValue) m_TextValue->set_text(values);
}
