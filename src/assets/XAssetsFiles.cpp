/*
 * Turns the file list into JSON and back, and derives from it a map by path. List and map share
 * the entry objects, but an entry added to the list reaches the map only through
 * OnAfterDeserialize.
 */
#include "assets/XAssetsFiles.h"

#include "engine/reflect/Serializer.h"
#include "engine/scene/Frame.h"

using namespace Engine;

namespace {

const ShutdownTask s_Forget(ShutdownStage::Game, [] {
    XAssetsFiles::s_BuildingtAssets = nullptr;
    XAssetsFiles::s_CurrentAssets = nullptr;
    XAssetsFiles::s_nativeCodeMd5.reset();
});

} // namespace

Ref<XAssetsFiles> XAssetsFiles::FromJson(const std::string& text) {
    const Ref<XAssetsFiles> files = New<XAssetsFiles>();
    Serializer::Read(Json::Parse(text), *files);
    return files;
}

std::string XAssetsFiles::ToJson() {
    OnBeforeSerialize();
    return Serializer::Write(*this).Dump();
}

void XAssetsFiles::OnBeforeSerialize() {
    p_FileCount = p_AllFiles ? p_AllFiles->Count() : 0;
}

void XAssetsFiles::OnAfterDeserialize() {
    if (!p_AllFiles) p_AllFiles = New<FileList>();
    // Null entries must go first, because the loop below reads each entry's path.
    std::erase(p_AllFiles->items, nullptr);
    m_AllFilesMap->Clear();
    for (const Ref<FileStruct>& file : *p_AllFiles) m_AllFilesMap->Set(file->path, file);
}
