/*
 * Passes weather choices on once: one component calls the game interface, the other writes into
 * the environment setting on the scene root, and each does nothing when its receiver is absent.
 */
#include "story/components/XSWeatherSys.h"

#include "engine/scene/SceneObject.h"
#include "render/XSInterface.h"
#include "render/environment/XEnvironmentSetting.h"

using namespace Engine;

void XSWeatherSys::OnCreate() {
    if (XSInterface::gameInterface)
        XSInterface::gameInterface->ChangeWeather(static_cast<int>(weather), static_cast<int>(skylight));
}

void XSStoryChangeWeather::OnStart() {
    const Ref<SceneObject> scene = SceneObject::Find("XScene");
    setting = scene ? scene->GetComponent<XEnvironmentSetting>() : nullptr;
    if (setting) setting->weatherType = static_cast<XEnvironmentSetting::WeatherType>(weatherType);
}
