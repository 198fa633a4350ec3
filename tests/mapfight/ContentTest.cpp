// The fight content that the client itself carries: templates, materials and shaders of the looks.

#include "tests/mapfight/MapFightFixture.h"

namespace {

class FightContent : public Testing::FighterFixture {};

TEST_F(FightContent, TheTemplatesCarryTheirPartsAndTheMaterialsTheirProperties) {
    PlayLua(R"(
        local Load = Engine.BuiltinResources.Load
        local function made(name) return Load(name):Instantiate() end
        local text = made("FightText.prefab")
        local label = text:GetComponent(Host.Ft_Text)
        assert(label and label.text and text:GetComponent(Engine.CanvasGroup))
        assert(text:GetComponent(Engine.ClipPlayer).clip)
        local bar = made("FightHeadBar.prefab"):GetComponent(Scene.EntityHead)
        assert(bar.progress_img and bar.progress_tween_img and bar.progress_hit_img)
        local panel = made("FightExpPanel.prefab"):GetComponent(Host.Ft_ExpShow)
        assert(panel.m_textParent and panel.m_template)
        local effect = made("FightHitEffect.prefab").transform
        for _, child in ipairs({"_high", "_mid", "_low", "_slow"}) do assert(effect:Find(child), child) end

        local properties = {
            ["Custom_DissolveEffect.mat"] = {"_DissolveThreshold", "_MainTex", "_DissolveEdgeColor"},
            ["Custom_StoneEffect.mat"] = {"_MainTex"},
            ["FightBody.mat"] = {"_FlashColor", "_ColorRange", "_MatCapPower"},
            ["FightBodyScattering.mat"] = {"_DiffuseScatteringColor", "_DiffuseScatteringOffset",
                                           "_DiffuseScatteringExponent", "_DiffuseScatteringDir"}}
        for name, list in pairs(properties) do
            local material = Load(name)
            for _, property in ipairs(list) do assert(material:HasProperty(property), name .. " " .. property) end
        end
        same(Load("FightBody.mat"):GetColor("_FlashColor"), Engine.Color(0, 0, 0, 1))
        assert(not Load("FightBody.mat"):HasProperty("_DiffuseScatteringColor"))
        assert(Host.XShader.GetShader("X_Shader/D_Effect/GhostEye")))");
}

} // namespace
