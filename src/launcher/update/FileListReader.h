#pragma once

#include "assets/XAssetsFiles.h"
#include "engine/scene/Routine.h"

/// Decodes one file list as UpdateUtility::DeFileList does, but without holding up a frame. Its routines do not throw.
class HOST_ONLY FileListReader : public Engine::Counted {
public:
    /// Throws unless the entry names a file below the content folder.
    static void RequireConfined(const XAssetsFiles::FileStruct& file);

    Engine::Routine ReadArchive(std::string path);
    Engine::Routine ReadText(std::string text);

    /// None when there was no text, or an error.
    Ref<XAssetsFiles> list() const { return m_List; }
    /// Why the text is no list, and how it begins.
    const std::string& error() const { return m_Error; }
    const std::string& excerpt() const { return m_Excerpt; }

private:
    Engine::Routine Decode(std::string text);

    Ref<XAssetsFiles> m_List;
    std::string m_Error;
    std::string m_Excerpt;
};
