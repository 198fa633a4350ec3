#pragma once

#include "tools/pack/Keys.h"
#include "tools/pack/PackPlan.h"

#include <map>

namespace Pack {

/// The content server's tree and the packaged data folder, gathered in memory so that nothing is written unless all is
/// well. A path that is given twice throws.
class Output {
public:
    explicit Output(Keys keys);

    /// Throws when writing the trees below `outputFolder` would replace something of `inputFolder`.
    static void RequireApart(const std::string& outputFolder, const std::string& inputFolder);

    /// A file of the file list. With BUILDING it is also packaged.
    void AddListed(const std::string& path, Engine::Bytes bytes, const Delivery& delivery);
    /// The same with its signature beside it, delivered alike.
    void AddListedCode(const std::string& path, Engine::Bytes bytes, const Delivery& delivery);
    /// A signed file that the client fetches from the server by name.
    void AddUnlistedCode(const std::string& path, Engine::Bytes bytes);
    /// By its path in the packaged data folder.
    void AddData(const std::string& path, Engine::Bytes bytes);

    /// Adds the manifest, the file list and the version record to both trees.
    void Finish(Engine::Bytes manifestArchive, const PackPlan& plan);

    /// Replaces "cdn" and "data" below the folder.
    void Write(const std::string& folder) const;

private:
    using Tree = std::map<std::string, Engine::Bytes>;

    void AddContent(const std::string& path, Engine::Bytes bytes, bool isBuiltIn);

    Keys m_Keys;
    Ref<XAssetsFiles> m_FileList = New<XAssetsFiles>();
    Tree m_Server, m_Data;
};

} // namespace Pack
