/*
 * Holds the shared focus target and releases it at the Game shutdown stage.
 */
#include "scene/SceneFocus.h"

#include "engine/scene/Frame.h"

Ref<Engine::Transform> SceneFocus::focusTarget;

namespace {

const Engine::ShutdownTask s_Reset(Engine::ShutdownStage::Game, [] { SceneFocus::focusTarget = nullptr; });

} // namespace
