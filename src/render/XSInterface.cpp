/*
 * Holds the installed game interface, and lets go of it at shutdown.
 */
#include "render/XSInterface.h"

#include "engine/scene/Frame.h"

Ref<XSInterface::GameInterface> XSInterface::gameInterface;

namespace {

const Engine::ShutdownTask s_Uninstall(Engine::ShutdownStage::Game, [] { XSInterface::gameInterface = nullptr; });

} // namespace
