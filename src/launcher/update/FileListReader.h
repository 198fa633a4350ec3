#pragma once

#include "assets/XAssetsFiles.h"
#include "engine/scene/Routine.h"

#include <unordered_map>
#include <unordered_set>

/// Decodes one file list as UpdateUtility::DeFileList does, but without holding up a frame. Its routines do not throw.
/// A list is refused whole when an entry leaves the content folder, when two entries give one path different contents,
/// or when a path is both a file and the folder of another.
class HOST_ONLY FileListReader : public Engine::Counted {
public:
    /// Throws unless the entry names a file below the content folder.
    static void RequireConfined(const XAssetsFiles::FileStruct& file);

    /// The files and folders that a list's entries, added one by one, put in the content folder.
    class Layout {
    public:
        /// Throws for an entry that leaves the folder, or that an earlier one contradicts. A repeat does no harm.
        void Add(const XAssetsFiles::FileStruct& file);

    private:
        std::unordered_map<std::string, std::pair<std::string, int32_t>> m_Files;
        std::unordered_set<std::string> m_Folders;
    };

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
