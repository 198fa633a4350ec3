/*
 * Gives scene tests named objects and witnesses whose hooks write to a shared journal. Reading the
 * journal empties it, so each check sees what happened since the last read; the constructor drops
 * what an earlier test left.
 */
#pragma once

#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/Time.h"
#include "tests/engine/scene/Probes.h"
#include "tests/support/EngineFixture.h"

namespace Probes {

class HOST_ONLY KernelTest : public Testing::EngineFixture {
protected:
    KernelTest() { Journal(); }

    static std::string Journal() { return Witness::TakeJournal(); }

    static Ref<Engine::SceneObject> Make(const std::string& name, const Ref<Engine::SceneMember>& parent = nullptr) {
        // A child of a template is made as a template too; without a parent the object is an
        // ordinary one.
        const bool isTemplate = parent && parent->sceneObject()->isTemplate();
        const auto object = isTemplate ? Engine::SceneObject::CreateTemplate(name) : Engine::SceneObject::Create(name);
        if (parent) object->transform()->SetParent(parent->transform(), false);
        return object;
    }

    /// A new object with a witness, and an empty journal.
    static Ref<Witness> Watch(const std::string& name, const Ref<Engine::SceneMember>& parent = nullptr) {
        const Ref<Witness> witness = Make(name, parent)->AddComponent<Witness>();
        Journal();
        return witness;
    }
};

} // namespace Probes
