/*
 * Keeps the counts behind strong and weak references and deletes an object when its last Ref lets
 * go. Weak references reach their object through a small link that can outlive it, and whose
 * target is cleared when the object goes. Being destroyed is separate: MarkDestroyed only sets a
 * flag and advances a global counter, and the memory stays until the count runs out.
 */
#include "engine/base/Ref.h"

#include "engine/base/Error.h"
#include "engine/base/Pattern.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <memory>

namespace Engine {
namespace {

std::atomic<int64_t> s_LiveCount = 0;
std::atomic<uint64_t> s_Destructions = 0;

void Drop(Detail::WeakLink* link) {
    if (link && --link->holders == 0) delete link;
}

void Sever(Detail::WeakLink*& link) {
    if (!link) return;
    link->target = nullptr;
    Drop(std::exchange(link, nullptr));
}

} // namespace

void Detail::FailOnNone(const std::type_info& tag) {
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(tag.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    // Both spellings have the wanted name between the first '<' and the final character, so the
    // fallback survives the trimming as "object".
    std::string_view full = demangled ? demangled.get() : "<object>";
    full.remove_prefix(full.find('<') + 1);
    full.remove_suffix(1);
    // Scripts know the types by their own names: without namespaces, and without the space before a closing bracket.
    static const Pattern kCppSpelling(R"(\b\w+::| +(?=>|$))");
    Engine::Fail("a {} is needed here, but there is none", kCppSpelling.Replace(full, ""));
}

Counted::Counted() {
    s_LiveCount.fetch_add(1, std::memory_order_relaxed);
}

Counted::~Counted() {
    // Delete has cut the link already, but a destructor may have made a new one by taking a weak
    // reference to itself.
    Sever(m_WeakLink);
    s_LiveCount.fetch_sub(1, std::memory_order_relaxed);
}

int64_t Counted::LiveCount() {
    return s_LiveCount.load(std::memory_order_relaxed);
}

uint64_t Counted::destructions() {
    return s_Destructions.load(std::memory_order_relaxed);
}

void Counted::MarkDestroyed() {
    m_Destroyed = true;
    s_Destructions.fetch_add(1, std::memory_order_relaxed);
}

void Counted::Delete() {
    // A destructor may take a passing reference to its own object; that must not delete it again.
    m_References = std::numeric_limits<int32_t>::max() / 2;
    Sever(m_WeakLink);
    delete this;
}

WeakRefBase::WeakRefBase(Counted* object) {
    if (!object) return;
    // The link starts with one holder, the object itself, so it stays allocated while the object
    // lives even when no weak reference is left.
    if (!object->m_WeakLink) object->m_WeakLink = new Detail::WeakLink{object, 1};
    m_Link = object->m_WeakLink;
    ++m_Link->holders;
}

WeakRefBase::~WeakRefBase() {
    Drop(m_Link);
}

} // namespace Engine
