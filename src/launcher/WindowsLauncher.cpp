/*
 * Lets the developer pick a content version from the host's folder listing and starts the client
 * on it. OnStart builds the view, reads the configuration and derives m_Projecturl, from which
 * RefreshSrvList fetches the listing that fills the drop-down. A selection only records a name in
 * m_CurSelectedVer; the two buttons pass it to EnterGame. That one rewrites the shared content
 * address, adds the Launcher to the same object and then destroys this component.
 */
#include "launcher/WindowsLauncher.h"

#include "core/AssetDefine.h"
#include "core/EngineExtension.h"
#include "core/XConfig.h"
#include "engine/base/Log.h"
#include "engine/base/Pattern.h"
#include "engine/base/Strings.h"
#include "engine/content/BuiltinResources.h"
#include "engine/host/Preferences.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Dropdown.h"
#include "engine/ui/text/Text.h"
#include "engine/video/VideoPlayer.h"
#include "launcher/Launcher.h"

using namespace Engine;
using AssetManagement::AssetDefine;

namespace {

/// The scheme and the host.
std::string OriginOf(const std::string& url) {
    const size_t scheme = url.find("://");
    return url.substr(0, url.find('/', scheme == url.npos ? 0 : scheme + 3));
}

/// The address without its platform folder and its version folder.
std::string ProjectUrlOf(const std::string& contentUrl) {
    const std::string url = Strings::ToLower(contentUrl), origin = OriginOf(url);
    std::vector<std::string> folders =
        Strings::Split(Strings::Replace(url.substr(origin.size()), "android", ""), '/', Strings::EmptyParts::Drop);
    if (!folders.empty()) folders.pop_back();
    folders.insert(folders.begin(), origin);
    return Strings::Join(folders, "/");
}

std::vector<std::string> VersionsIn(const std::string& listing) {
    std::vector<std::string> versions;
    // The pattern matches only what stands between the quotes of a link. "assetbundles_x/" gives
    // the version "assetbundles_x", while a link to the parent folder or to a plain file is passed
    // over.
    for (const PatternMatch& link : Pattern(R"((?<=href=").*?(?="))").Matches(listing))
        if (link.text.starts_with("assetbundles_") && link.text.ends_with('/'))
            versions.push_back(Strings::Replace(link.text, "/", ""));
    return versions;
}

} // namespace

Ref<WindowsLauncher::Arguments> WindowsLauncher::GetInputCommand(const std::vector<std::string>& arguments) {
    const auto pairs = New<Arguments>();
    std::string key;
    for (const std::string& argument : arguments) {
        // The key stays in force after a value, so "-a 1 2" gives "-a" the value 2. Values before
        // the first key are dropped, and a key that no value follows does not appear in the
        // result.
        if (argument.starts_with('-'))
            key = Strings::Trim(argument);
        else if (!argument.empty() && !key.empty())
            pairs->Set(key, Strings::Trim(argument));
    }
    return pairs;
}

void WindowsLauncher::OnStart() {
    const Ref<Arguments> pairs = GetInputCommand(arguments);
    for (const auto& [key, value] : *pairs) Log::Info("{0}:{1}", key, value);
    // Built before the configuration is read, because a failure there is shown in the view's text.
    BuildView();
    if (!XConfig::ReadConfigAtFile()) return ShowTipText(XConfig::c_Path() + " is missing or names no content server");
    m_Projecturl = ProjectUrlOf(AssetDefine::RemoteDownloadUrl);
    PlayWelcome(OriginOf(AssetDefine::RemoteDownloadUrl) + "/welcome.mp4");
    StartRoutine(RefreshSrvList());
}

void WindowsLauncher::BuildView() {
    m_ViewSceneObject = BuiltinResources::Load<SceneObject>(m_ViewPath)->Instantiate(transform());
    const Ref<Transform> view = m_ViewSceneObject->transform();
    m_TipText = EngineExtension::FindComponent<Text>(view, "Canvas/Text");
    m_Dropdown = EngineExtension::FindComponent<Dropdown>(view, "Canvas/Dropdown");
    m_Dropdown->ClearOptions();
    m_Dropdown->onValueChanged.Add(this, &WindowsLauncher::OnSelectChange);

    const auto enterBy = [&](const std::string& path, bool editor) {
        // The name is read at the press and not here, so the latest selection counts. Before any
        // selection it is empty, and EnterGame ignores the press.
        EngineExtension::FindComponent<Button>(view, path)->onClick.Add([self = Ref(this), editor] {
            self->EnterGame(self->m_CurSelectedVer, editor);
        });
    };
    enterBy("Canvas/Dropdown/Button", false);
    enterBy("Canvas/Dropdown/Button_editor", true);
}

void WindowsLauncher::PlayWelcome(const std::string& url) {
    const auto player = EngineExtension::FindComponent<VideoPlayer>(m_ViewSceneObject->transform(), "Video Player");
    player->set_url(url);
    // The tip and the backdrop stay up until the video is prepared.
    player->onPrepared.Add([self = Ref(this)](const Ref<VideoPlayer>&) {
        self->ShowTipText("");
        EngineExtension::SetActiveChild(self->m_ViewSceneObject->transform(), "Canvas/Backdrop", false);
    });
}

Routine WindowsLauncher::RefreshSrvList() {
    const Ref<HttpRequest> request = HttpRequest::Get(m_Projecturl);
    request->Send();
    co_await request;
    // After a failed request the drop-down stays as empty as BuildView left it, and the tip gives
    // the reason.
    if (!request->error().empty()) co_return ShowTipText(request->error());
    m_VersionsList = VersionsIn(request->text());
    RefreshDropdown();
}

void WindowsLauncher::RefreshDropdown() {
    m_Dropdown->set_options(m_VersionsList);
    // A drop-down with a single entry can never report a change, so that entry is chosen here.
    const auto last = m_VersionsList.size() == 1 ? m_VersionsList.begin()
                                                 : std::ranges::find(m_VersionsList, Preferences::GetString(CACHE_KEY));
    // The remembered version may have gone from the listing, or none may have been stored yet. The
    // developer then has to choose.
    if (last == m_VersionsList.end()) return;
    const int index = int(last - m_VersionsList.begin());
    // The control is set silently and the handler called directly, so the name is recorded once,
    // whether or not the control already stood at this index.
    m_Dropdown->SetValueWithoutNotify(index);
    OnSelectChange(index);
}

void WindowsLauncher::OnSelectChange(int index) {
    // The options are set from m_VersionsList in its order, so the control's index fits the list.
    m_CurSelectedVer = m_VersionsList[CheckedIndex(index, m_VersionsList.size())];
}

void WindowsLauncher::ShowTipText(const std::string& text) {
    if (m_TipText) m_TipText->set_text(text);
}

void WindowsLauncher::EnterGame(const std::string& name, bool editor) {
    if (name.empty()) return;
    const Ref<XConfig> config = XConfig::defaultConfig();
    config->isEditorModel = editor;
    // The buttons pass m_CurSelectedVer by reference as `name`, which is still read below, so
    // Clear must leave that field alone.
    Clear();
    Preferences::SetString(CACHE_KEY, name);
    AssetDefine::RemoteDownloadUrl = Format("{0}/{1}/Desktop/", m_Projecturl, name);
    // VersionLookup gives a test build the first of the test addresses, so they have to follow the
    // choice too.
    config->ReplaceTestDownloadUrls(AssetDefine::RemoteDownloadUrl);
    AddComponent<Launcher>();
    Destroy();
}

void WindowsLauncher::Clear() {
    // ShowTipText tests this pointer, so a tip that comes later is dropped.
    m_TipText = nullptr;
    m_Dropdown = nullptr;
    m_VersionsList.clear();
    // At once, so that its event system has gone before the launcher makes the lasting one.
    if (const Ref<SceneObject> view = std::exchange(m_ViewSceneObject, nullptr)) view->DestroyImmediate();
}
