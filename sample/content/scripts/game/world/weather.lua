-- The weather, which each player chooses alone. The scene's environment has the light, the sky and the ground's look;
-- the weather manager has what falls.

local Environment, Manager = Host.XEnvironmentSetting, Host.WeatherManager
local Sky, Time, Falling = Environment.WeatherType, Environment.DayandNightType, Manager.Weather

local KINDS = {
    {name = "clear", icon = "icon_sun.png", sky = Sky.NONE, time = Time.Day, falling = Falling.Default},
    {name = "rain", icon = "icon_rain.png", sky = Sky.WATER, time = Time.Day, falling = Falling.Wetness},
    {name = "snow", icon = "icon_snow.png", sky = Sky.SNOW, time = Time.Day, falling = Falling.Snow},
    {name = "dusk", icon = "icon_sun.png", sky = Sky.NONE, time = Time.Nightfall, falling = Falling.Default},
}

local index = 1
local weather = {current = KINDS[index]}

local function choose(newIndex)
    local kind = KINDS[newIndex]
    index, weather.current = newIndex, kind
    local environment = Host.XScene.activeXScene.environmentSetting
    environment.weatherType, environment.dayandNightType = kind.sky, kind.time
    Manager.Instance:SetWeather(kind.falling)
    Manager.Instance:ChangeCameraEffect()
end

function weather.next() choose(index % #KINDS + 1) end

function weather.clear() choose(1) end

return weather
