/*
 * Queues error texts; logging first empties the queue, so one noted meanwhile waits for the next
 * LogAll.
 */
#include "engine/render/DrawErrors.h"

#include "engine/base/Log.h"

namespace Engine {
namespace {

std::vector<std::string> s_Waiting;

} // namespace

void DrawErrors::Note(std::string text) {
    s_Waiting.push_back(std::move(text));
}

void DrawErrors::LogAll() {
    for (const std::string& text : std::exchange(s_Waiting, {})) Log::Error(text);
}

} // namespace Engine
