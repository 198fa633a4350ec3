-- The three quality settings, and what each means for the crowd. The client itself applies the level to scene
-- materials, water and effects.

local World, Quality = Host.BigWorld, Host.QualityManager
local Level, Shadow = Quality.QualityLevel, World.XAvatar.ShadowQuality

local SETTINGS = {
    {name = "low", level = Level.Low, shadow = Shadow.Low, shadowSize = 0, bots = 20, plates = 6},
    {name = "middle", level = Level.Middle, shadow = Shadow.High, shadowSize = 1024, bots = 40, plates = 16},
    {name = "high", level = Level.High, shadow = Shadow.High, shadowSize = 2048, bots = 80, plates = 40},
}
local FIRST_SETTING = 3
local SAVED = "sample.quality"
-- The distance band beyond which a shadow is only a blob.
local SHADOW_BAND = 2

local quality = {}
local botType, index

function quality.applyTo(entity)
    entity.shadowCullingDistance = SHADOW_BAND
    entity.avatarShadowQualityIndex = quality.current.shadow
end

local function choose(newIndex)
    local setting = SETTINGS[newIndex]
    index, quality.current = newIndex, setting
    Quality.SetQuality(setting.level)
    Host.XProjShadow.scene.textureSize = setting.shadowSize
    World.GMEntityDefine.SetEntityTypeVisibleNum(botType, setting.bots)
    World.GMEntityDefine.SetEntityHUDTypeVisibleNum(botType, setting.plates)
    for _, entity in pairs(World.GMEntityManager.entityMap) do quality.applyTo(entity) end
end

-- `budgetedType` is the entity type of which only so many are shown.
function quality.init(budgetedType)
    botType = budgetedType
    local saved = Host.Engine.Preferences.GetInt(SAVED, FIRST_SETTING)
    choose(SETTINGS[saved] and saved or FIRST_SETTING)
end

function quality.next()
    choose(index % #SETTINGS + 1)
    Host.Engine.Preferences.SetInt(SAVED, index)
end

return quality
