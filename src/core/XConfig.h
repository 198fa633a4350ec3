#pragma once

#include "engine/base/Ref.h"

#include <optional>
#include <string>
#include <vector>

/// The record of "default.xcfg": what differs between builds of the same client. Its keys are the names of the stored
/// fields; unknown keys are ignored, and absent ones keep their defaults.
class XConfig : public Engine::Counted {
public:
    using Text = std::optional<std::string>;
    using Texts = std::vector<std::string>;

    /// Reads the packaged file once, and makes its first content address the one in force. A file that is missing or
    /// has no content address gives a warning and none; malformed JSON throws.
    static Ref<XConfig> ReadConfigAtFile();
    /// None until ReadConfigAtFile has succeeded.
    static Ref<XConfig> defaultConfig();
    /// A new record from the file at that path, with no other effect.
    static Ref<XConfig> ReadConfig(const std::string& data);
    /// For tools: replaces the packaged file.
    static void CreateConfig(const XConfig& cfg);
    static std::string c_Path();

    /// Scripts start through their editor entry.
    STORED bool isEditorModel = false;
    STORED bool useOldFightModel = false;

    /// The web service's base address.
    Text centerUrl() const;
    /// The base address for step reports.
    Text centerUrlTest() const { return m_CenterUrlTest; }
    Text codeVer() const { return m_CodeVer; }
    /// The content servers: the main one, then the spare ones.
    const Texts& testDownloadUrls() const { return m_TestDownloadUrls; }
    HOST_ONLY void ReplaceTestDownloadUrls(const std::string& url);
    Text verifyAppUrl() const { return m_VerifyAppUrl; }
    Text channelName() const { return m_ChannelName; }
    Text channelId() const { return m_ChannelId; }
    Text resourceCode() const { return m_ResourceCode; }
    const Texts& startScreenImgs() const { return m_startScreenImgs; }
    const Texts& startLoadImgs() const { return m_startLoadImgs; }
    /// Whether the runtime code patch is on.
    bool isDllUpdate() const { return m_IsDllUpdate; }
    Text imageUrl() const { return m_ImageUrl; }
    /// The voice server's base address; the web service's unless it is set.
    Text voiceUrl() const { return m_VoiceUrl ? m_VoiceUrl : centerUrl(); }
    /// The tag of the files that the start-up update fetches.
    int initDownloadTag() const { return m_InitDownloadTag; }
    /// Applied to the byte counts that download prompts show.
    float downloadSizeFactor() const { return m_DownloadSizeFactor; }
    bool backgroundDownload() const { return m_BackgroundDownload; }
    /// Whether this is a build with the publisher SDK.
    bool isSDKPattern() const { return m_SDKPattern; }
    /// Whether the content addresses are asked from the web service.
    bool isGetUrlByPHP() const { return m_GetUrlByPHP; }
    /// For iOS, Android and Android debug builds; used only when there are exactly three.
    const Texts& crashReportAppIDs() const { return m_CrashReportAppIDs; }

private:
    STORED Text m_CenterUrl;
    STORED Text m_CenterUrlTest;
    STORED Text m_CodeVer;
    STORED Texts m_TestDownloadUrls;
    STORED Text m_VerifyAppUrl;
    STORED Text m_ChannelName;
    STORED Text m_ChannelId;
    STORED Text m_ResourceCode;
    STORED Texts m_startScreenImgs;
    STORED Texts m_startLoadImgs;
    STORED bool m_IsDllUpdate = false;
    STORED Text m_ImageUrl;
    STORED Text m_VoiceUrl;
    STORED int m_InitDownloadTag = -1;
    STORED float m_DownloadSizeFactor = 1;
    STORED bool m_BackgroundDownload = false;
    STORED bool m_SDKPattern = false;
    STORED bool m_GetUrlByPHP = false;
    STORED Texts m_CrashReportAppIDs;
};
