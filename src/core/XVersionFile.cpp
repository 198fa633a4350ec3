/*
 * Turns a version record into JSON text and back through the serializer, and drops the shared
 * current record in the game stage of the shut-down.
 */
#include "core/XVersionFile.h"

#include "engine/reflect/Serializer.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

constexpr int kIndent = 4;

const ShutdownTask s_Forget(ShutdownStage::Game, [] { XVersionFile::s_Current = nullptr; });

} // namespace

Ref<XVersionFile> XVersionFile::FromJson(const std::string& text) {
    const Ref<XVersionFile> record = New<XVersionFile>();
    Serializer::Read(Json::Parse(text), *record);
    return record;
}

std::string XVersionFile::ToJson() const {
    return Serializer::Write(*this).Dump(kIndent);
}
