/*
 * Shows sprites loaded by asset name or downloaded from a URL, and makes the image transparent
 * when it is cleared. Both routes end in Apply, which gives the old sprite back, records the new
 * one with its origin and calls onComplete. One field holds the name asked for and another the
 * name on show; OnEnable loads when they differ. A new request on an active image stops the
 * routine under way, so an older result cannot replace a newer one.
 */
#include "ui/images/XImage.h"

#include "assets/AssetCache.h"
#include "assets/AssetInternalLoader.h"
#include "assets/AssetUtility.h"
#include "core/XLogger.h"
#include "engine/net/HttpRequest.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/canvas/RectGeometry.h"
#include "engine/ui/graphics/RectMask.h"
#include "ui/images/HitPolygon.h"
#include "ui/images/Pictures.h"
#include "ui/images/XMaskUtilities.h"

using namespace AssetManagement;
using namespace Engine;

namespace XGUI {

void XImage::set_spriteAssetName(const std::optional<std::string>& name) {
    if (name == m_SpriteAssetName) return;
    if (!name || name->empty()) return ClearSprite();
    if (changeClearOld) ClearSprite();
    m_SpriteAssetName = name;
    if (!IsActive()) return;
    StopAllRoutines();
    StartRoutine(LoadAsync());
}

Routine XImage::LoadAsync() {
    // The name can change during the wait without ending this routine: while the component is disabled.
    while (HasRequest()) {
        // This is a copy, because the member can change while the loader is awaited.
        const std::string name = *m_SpriteAssetName;
        if (AssetCache::ContainsRawObject(name))
            co_return Apply(AssetCache::GetRawObject<Sprite>(name), Origin::AssetSystem);

        const auto loader = AssetUtility::Contains(name) ? AssetUtility::LoadAsset<Sprite>(name) : nullptr;
        if (loader) co_await loader;
        // A changed name means that this result is no longer wanted. The loop starts again with
        // the new name, or ends if there is none.
        if (m_SpriteAssetName != name) continue;

        // An unknown name has no loader and so takes the error sprite too.
        const bool isSprite = loader && loader->Error().empty() && loader->GetRawObject().As<Sprite>();
        if (!isSprite) co_return Apply(m_ErrorSprite, Origin::Other);
        co_return Apply(loader->GetRawObject<Sprite>(), Origin::AssetSystem);
    }
}

void XImage::set_imageUrl(const std::string& url) {
    if (url.empty() || url == m_ImageUrl) return;
    m_ImageUrl = url;
    if (!IsActive()) return;
    StopAllRoutines();
    StartRoutine(DownLoaderAsync());
}

Routine XImage::DownLoaderAsync() {
    const Ref<HttpRequest> request = HttpRequest::Get(m_ImageUrl);
    request->Send();
    co_await request;
    const Ref<Sprite> sprite = request->error().empty() ? DecodeSprite(request->data()) : nullptr;
    if (!sprite) co_return;
    sprite->set_name("ximage www texture");
    sprite->texture()->set_name(sprite->name());
    SetSprite(sprite);
}

void XImage::Apply(Ref<Sprite> sprite, Origin origin) {
    // This keeps the component alive to the end, even if the handler of onComplete drops the last
    // other reference.
    const Ref self(this);
    // ClearSprite forgets the name, so it is saved first and written back only with a sprite. With
    // none to show, the name stays empty, and setting the same one again starts a new load.
    const std::optional<std::string> name = m_SpriteAssetName;
    ClearSprite();
    if (sprite) {
        m_SpriteAssetName = m_CurSpriteAssetName = name;
        m_RawSprite = sprite;
        m_RawOrigin = origin;
        Present(sprite);
    }
    onComplete();
}

void XImage::Present(const Ref<Sprite>& sprite) {
    set_sprite(sprite);
    if (autoSetNativeSize) SetNativeSize();
    // The base setter is called directly so that the kept colour is shown without being written.
    Image::set_color(m_CacheColor);
}

void XImage::ShowOwnSprite(const Ref<Sprite>& sprite) {
    StopAllRoutines();
    ClearSprite();
    if (!sprite) return;
    m_RawSprite = sprite;
    m_RawOrigin = Origin::Other;
    set_sprite(sprite);
    Image::set_color(m_CacheColor);
}

void XImage::SetSpriteByIndex(int idx) {
    ClearSprite();
    if (idx < 0 || idx >= std::ssize(m_Sprites))
        return XLogger::ERROR_Format("XImage.SetSpriteByIndex  idx out range ({0})", idx);
    // A sprite of the list is not recorded as a raw sprite, so a later ClearSprite gives nothing
    // back for it and only hides it by colour.
    if (m_Sprites[idx]) Present(m_Sprites[idx]);
}

void XImage::ClearSprite() {
    // The member is emptied before anything else happens, so a second call finds no sprite and the
    // reference is given back once.
    if (const Ref<Sprite> sprite = std::exchange(m_RawSprite, nullptr); sprite != nullptr) {
        if (m_RawOrigin == Origin::AssetSystem && AssetCache::ContainsRawObject(sprite))
            AssetUtility::DestroyAsset(sprite);
        set_sprite(nullptr);
    }
    m_SpriteAssetName = m_CurSpriteAssetName = std::nullopt;
    // Going through the base leaves m_CacheColor alone, and the next sprite gets its colour from
    // there.
    if (IsActive()) Image::set_color(s_DefulatColor);
}

void XImage::set_visible(bool visible) {
    if (std::exchange(m_Visible, visible) == visible) return;
    if (m_DefRaycastTarget) Image::set_raycastTarget(*m_DefRaycastTarget);
    SetAllDirty();
}

void XImage::set_color(Color color) {
    m_CacheColor = color;
    Image::set_color(color);
}

void XImage::set_raycastTarget(bool isTarget) {
    m_DefRaycastTarget = isTarget;
    if (visible()) Image::set_raycastTarget(isTarget);
}

void XImage::OnPopulateMesh(MeshBuilder& mesh) {
    if (visible()) Image::OnPopulateMesh(mesh);
}

Ref<HitPolygon> XImage::polygon() {
    return GetOrAddComponent<HitPolygon>();
}

bool XImage::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) {
    if (!m_IsColliderRaycast) return Image::IsRaycastLocationValid(screenPoint, camera);
    Vector3 point;
    // The polygon is asked for, and added if need be, only once the point has been converted.
    return RectGeometry::ScreenPointToWorldPoint(transform(), screenPoint, camera, point) &&
           polygon()->OverlapPoint(point);
}

void XImage::RecalculateClipping() {
    Image::RecalculateClipping();
    if (m_IsCanSortingMask)
        XMaskUtilities::Assign(*this, m_ParentMask, m_xParentMask);
    else
        XMaskUtilities::Follow(*this, m_ParentMask, m_IgnoreAttachingCanvas);
}

void XImage::OnCreate() {
    Image::OnCreate();
    // The template's colour is taken here, before OnStart or ClearSprite can make the image
    // transparent.
    m_CacheColor = color();
}

void XImage::OnEnable() {
    Image::OnEnable();
    RecalculateClipping();
    // A name set while the image was inactive was only stored, and its load starts here.
    if (HasRequest() && m_SpriteAssetName != m_CurSpriteAssetName) StartRoutine(LoadAsync());
}

void XImage::OnStart() {
    // Only a fully opaque colour is replaced: an image with alpha 0.5 keeps it even without a
    // sprite.
    if (!sprite() && color().a == 1) Image::set_color(s_DefulatColor);
}

void XImage::OnDisable() {
    Image::OnDisable();
    RecalculateClipping();
}

void XImage::OnParentChanged() {
    Image::OnParentChanged();
    RecalculateClipping();
}

void XImage::OnCanvasHierarchyChanged() {
    Image::OnCanvasHierarchyChanged();
    RecalculateClipping();
}

void XImage::OnDestroy() {
    // The handler goes first, so that none is held or called during the teardown.
    onComplete = nullptr;
    ClearSprite();
    Image::OnDestroy();
}

} // namespace XGUI
