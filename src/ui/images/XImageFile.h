#pragma once

#include "engine/base/Bytes.h"
#include "engine/ui/graphics/Image.h"

namespace XGUI {

/// Shows a PNG or JPEG file of the packaged or the writable data folder. It is hidden until one has loaded.
class XImageFile : public Engine::Image {
public:
    /// Whether the file is read off the main thread.
    STORED bool async = true;

    void LoadStreamingPath(const std::string& path);
    void LoadPersistentPath(const std::string& path);

    bool visible() const { return m_Visible; }
    void set_visible(bool visible);

protected:
    void OnStart() override;
    void OnPopulateMesh(Engine::MeshBuilder& mesh) override;

private:
    void Load(const std::string& folder, const std::string& path);
    void LoadSync(const std::string& path);
    Engine::Routine LoadAsyncCoroutine(std::string path);
    void CreateSprite(Engine::ByteView bytes, const std::string& path);

    bool m_Visible = true;
    bool m_HasPicture = false;
};

} // namespace XGUI
