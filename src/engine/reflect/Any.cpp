/*
 * Turns what an Any holds into a number or a text; for an object, TextOf finds the described type
 * and OwnText searches it, then its bases, for a ToString that can be called without arguments.
 */
#include "engine/reflect/Any.h"

#include "engine/base/Format.h"

namespace Engine {
namespace {

std::optional<std::string> OwnText(const Type& type, void* self) {
    for (const Reflect::Member& member : type.members) {
        // A ToString whose parameters are all optional qualifies too, since it is called with
        // none.
        if (member.name != std::string_view("ToString") || member.isStatic || member.required > 0 ||
            member.type->kind != Reflect::Kind::String)
            continue;
        Reflect::Value text;
        text.Construct(*member.type, [&](void* memory) { member.call(self, nullptr, 0, memory); });
        return *static_cast<const std::string*>(text.get());
    }
    for (const Reflect::Base& base : type.bases)
        if (auto text = OwnText(*base.type, type.Upcast(self, *base.type))) return text;
    return std::nullopt;
}

std::string TextOf(const Ref<Counted>& object) {
    // A box is itself a Counted, so the type and the text must come from the value inside it.
    const Ref<Boxed> box = object.As<Boxed>();
    const Type& type = box ? box->type() : *Reflect::DynamicType(*object);
    return OwnText(type, box ? box->get() : type.fromCounted(object.get())).value_or(type.name);
}

} // namespace

std::optional<double> Any::AsNumber() const {
    // Beyond 2^53 a double cannot hold every integer: 9007199254740993 comes out as
    // 9007199254740992.
    if (const auto* integer = If<int64_t>()) return static_cast<double>(*integer);
    if (const auto* real = If<double>()) return *real;
    return std::nullopt;
}

std::string Any::ToString() const {
    return std::visit(
        []<class T>(const T& held) -> std::string {
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, const Type*>)
                return held->fullName;
            else if constexpr (std::is_same_v<T, Ref<Counted>>)
                return TextOf(held);
            else
                return ToText(held);
        },
        value);
}

} // namespace Engine
