/*
 * Finds the components of a scene object that handle a kind of event and calls them. Each kind has
 * a Route, built at compile time from a handler method, that tests a component by dynamic_cast and
 * makes the call. FindHandler climbs the parents to the first object with a reachable handler,
 * Send calls the handlers of one object, and SendUpwards does one after the other.
 */
#include "engine/ui/events/EventDispatch.h"

#include "engine/base/Error.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Guarded.h"

namespace Engine {
namespace {

// Used only inside decltype, so it needs no body. From &PointerUpHandler::OnPointerUp it deduces
// PointerUpHandler*, which is why Handler below is already a pointer type.
template <class Handler, class... Args> Handler* ClassOf(void (Handler::*)(Args...));

/// How one kind of event reaches a component.
struct Route {
    const char* name;
    bool (*handles)(Component&);
    void (*deliver)(Component&, const Ref<PointerEvent>&);

    template <auto Method> static constexpr Route To(const char* name) {
        using Handler = decltype(ClassOf(Method));
        // Neither lambda captures anything, so both convert to the plain function pointers that a
        // constexpr table can hold.
        return {name, [](Component& component) { return dynamic_cast<Handler>(&component) != nullptr; },
                [](Component& component, [[maybe_unused]] const Ref<PointerEvent>& event) {
                    // OnSelect, OnDeselect and OnSubmit take no event, and for them the other call
                    // would not compile.
                    if constexpr (std::is_invocable_v<decltype(Method), Handler>)
                        (dynamic_cast<Handler>(&component)->*Method)();
                    else
                        (dynamic_cast<Handler>(&component)->*Method)(event);
                }};
    }

    bool Reaches(const Ref<Component>& component) const {
        if (!component || !handles(*component)) return false;
        const auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        // A behaviour must itself be enabled; other components count by their object's state
        // alone.
        return behaviour ? behaviour->isActiveAndEnabled() : component->sceneObject()->activeInHierarchy();
    }
};

/// In the order of EventKind.
constexpr Route kRoutes[] = {
    Route::To<&PointerEnterHandler::OnPointerEnter>("OnPointerEnter"),
    Route::To<&PointerExitHandler::OnPointerExit>("OnPointerExit"),
    Route::To<&PointerDownHandler::OnPointerDown>("OnPointerDown"),
    Route::To<&PointerUpHandler::OnPointerUp>("OnPointerUp"),
    Route::To<&PointerClickHandler::OnPointerClick>("OnPointerClick"),
    Route::To<&PotentialDragHandler::OnInitializePotentialDrag>("OnInitializePotentialDrag"),
    Route::To<&BeginDragHandler::OnBeginDrag>("OnBeginDrag"),
    Route::To<&DragHandler::OnDrag>("OnDrag"),
    Route::To<&EndDragHandler::OnEndDrag>("OnEndDrag"),
    Route::To<&ScrollHandler::OnScroll>("OnScroll"),
    Route::To<&SelectionHandler::OnSelect>("OnSelect"),
    Route::To<&SelectionHandler::OnDeselect>("OnDeselect"),
    Route::To<&SubmitHandler::OnSubmit>("OnSubmit"),
};

const Route& RouteOf(EventKind kind) {
    // The kind is the index, so a new EventKind needs its route at the same place in the table.
    return kRoutes[CheckedIndex(static_cast<int>(kind), std::size(kRoutes))];
}

} // namespace

// Both references are taken by value, so they last through the call even if a handler resets the
// caller's own.
bool EventDispatch::Send(Ref<SceneObject> target, EventKind kind, Ref<PointerEvent> event) {
    const Route& route = RouteOf(kind);
    if (!target) return false;
    // Gathered before any call, because a handler may add or remove components of the object being
    // walked.
    std::vector<Ref<Component>> handlers;
    for (const Ref<Component>& component : target->components())
        if (route.Reaches(component)) handlers.push_back(component);
    // Tested again for each one, since an earlier handler may have disabled or destroyed it.
    for (const Ref<Component>& handler : handlers)
        if (route.Reaches(handler)) Guarded(handler.get(), route.name, [&] { route.deliver(*handler, event); });
    // Counts what was found at the start, including handlers that were then skipped or failed.
    return !handlers.empty();
}

Ref<SceneObject> EventDispatch::SendUpwards(const Ref<SceneObject>& start, EventKind kind,
                                            const Ref<PointerEvent>& event) {
    Ref<SceneObject> handler = FindHandler(start, kind);
    Send(handler, kind, event);
    return handler;
}

Ref<SceneObject> EventDispatch::FindHandler(const Ref<SceneObject>& start, EventKind kind) {
    const Route& route = RouteOf(kind);
    // An object whose handlers are all disabled is passed over in favour of its parents.
    for (Ref<Transform> node = start ? start->transform() : nullptr; node; node = node->parent())
        for (const Ref<Component>& component : node->sceneObject()->components())
            if (route.Reaches(component)) return node->sceneObject();
    return nullptr;
}

} // namespace Engine
