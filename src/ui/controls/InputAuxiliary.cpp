/*
 * Keeps two maps from keys to actions in shared state and runs, in each update, the actions of the
 * keys just released. The first registration makes the maps together with the object that polls
 * them; destroying that object drops both, so registrations do not outlive it.
 */
#include "ui/controls/InputAuxiliary.h"

#include "engine/base/Map.h"
#include "engine/input/Input.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

constexpr const char* kObjectName = "InputAuxiliary";
/// The client's persistent root, when there is one.
constexpr const char* kRootName = "rudar";

using KeyMap = Map<KeyCode, Event<void()>>;

struct Keys {
    Ref<InputAuxiliary> instance;
    std::optional<KeyMap> m_EventMap;
    std::optional<KeyMap> m_CtrlEventMap;
};

GameStatic<Keys> s_Keys;

Keys& Made() {
    Keys& keys = *s_Keys;
    // A live instance means that both maps exist, which is why the callers dereference them
    // without a test.
    if (keys.instance) return keys;
    keys.m_EventMap.emplace();
    keys.m_CtrlEventMap.emplace();
    const Ref<SceneObject> object = SceneObject::Create(kObjectName);
    object->KeepAcrossScenes();
    if (const Ref<SceneObject> root = SceneObject::Find(kRootName)) object->transform()->SetParent(root->transform());
    keys.instance = object->AddComponent<InputAuxiliary>();
    return keys;
}

void Register(KeyMap& map, KeyCode keycode, const Callback<void()>& action) {
    map[keycode].Add(action);
}

void RunReleased(const KeyMap& map) {
    // Most frames release no key, and copy nothing.
    if (std::ranges::none_of(map, [](const auto& entry) { return Input::GetKeyUp(entry.first); })) return;
    // An action may register keys, which changes the map.
    const KeyMap keys = map;
    // A key that an action registers for the first time is not in the copy, so it is first heard
    // at a later release.
    for (const auto& [key, actions] : keys)
        if (Input::GetKeyUp(key)) actions();
}

} // namespace

void InputAuxiliary::RegisterKey(KeyCode keycode, Callback<void()> action) {
    Register(*Made().m_EventMap, keycode, action);
}

void InputAuxiliary::RegisterCtrlKey(KeyCode keycode, Callback<void()> action) {
    Register(*Made().m_CtrlEventMap, keycode, action);
}

void InputAuxiliary::OnUpdate() {
    Keys& keys = *s_Keys;
    // Control is read in the frame of the release: if it is let go a frame before the other key,
    // the plain action runs.
    const std::optional<KeyMap>& map = Input::GetKey(KeyCode::LeftControl) ? keys.m_CtrlEventMap : keys.m_EventMap;
    if (map) RunReleased(*map);
}

void InputAuxiliary::OnDestroy() {
    Keys& keys = *s_Keys;
    // A component that is not the current instance must not drop the maps in use.
    if (keys.instance != this) return;
    keys.m_EventMap.reset();
    keys.m_CtrlEventMap.reset();
    keys.instance = nullptr;
}
