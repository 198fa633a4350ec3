#pragma once

#include "core/XVersionFile.h"
#include "engine/scene/Routine.h"

#include <functional>

/// The content update's two version records: the device's and the content server's. A step that fails leaves the record
/// of the attempt before.
class HOST_ONLY UpdateVersions : public Engine::Counted {
public:
    /// Either may be none.
    Ref<XVersionFile> local() const { return m_LocalVersion; }
    Ref<XVersionFile> remote() const { return m_RemoteVersion; }

    /// Takes the downloaded record, or else the built-in one. Drops the code patch of an earlier installation.
    void CheckLocalVersion();
    /// Throws an UpdateFailure.
    Engine::Routine CheckRemoteVersionRoutine();
    /// Whether the file list and the manifest must be fetched.
    bool isVerChange() const;
    /// The work that saves the server's version record durably, for any thread.
    std::function<void()> SaveRemoteVersion() const;

    /// Fetches the signed digest list of the code patch and has the installed patch checked. A failure is only logged.
    static Engine::Routine Check00RemoteVersionRoutine();

private:
    bool ReadExternalVersion();
    void ReadBuiltInVersion();
    bool DecodeRemoteVersion(const std::string& text, const std::string& url);

    Ref<XVersionFile> m_LocalVersion;
    Ref<XVersionFile> m_RemoteVersion;
};
