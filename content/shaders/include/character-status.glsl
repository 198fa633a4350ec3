// The looks of character.glsl that only materials with _USE_CHARACTER_EFFECT pay for. Fragment stage.

@property _Frozen float 0
@property _FrozenParameter vector 0 0 0 0
@property _FrozenRimColor color 1 1 1 1
@property _FrezzeColor color 0.58 0.65 0.85 1
@property _Frezz float 0.85

@property _ElectricFlow float 0
@property _ElectricFlowColor color 0.21 0.32 0.88 1
@property _ElectricFlowColorStrength float 4.37
@property _ElectricFlowWidth float 0.31
@property _ElectricFlowPowStrength float 1.5
@property _ElectricFlowFlowTex1 texture black
@property _ElectricFlowFlowTex2 texture white
@property _ElectricFlowFlowSpeed vector 0 0 0 0
@property _ElectricFlowFlowSpeed1 vector 0 0 0 0

@property _Shining float 0
@property _ShiningRimColor color 1 1 1 1
@property _ShiningStrength float 1
@property _ShiningUpColor color 1 1 1 1
@property _ShiningUpIntensity float 0

@property _ModelFadeParam vector 0 0 0 0
@property _ModelFadeWaveParam vector 0 0 0 0

// Ice up to a climbing height; all over on a renderer that was given no heights.
vec3 Freeze(vec3 color) {
    if (_Frozen < 0.5 || (IsSet(_FrozenParameter) && vWorld.y > Transition(_FrozenParameter))) return color;
    vec3 ice = _FrezzeColor.rgb * (0.75 + 0.5 * Luminance(color)) + _FrozenRimColor.rgb * pow(Rim(), 3.0);
    return mix(color, ice, _Frezz);
}

// Arcs run where two drifting noises are equal.
vec3 Electrify(vec3 color) {
    vec2 at = vec2(vRest.x + vRest.z, vRest.y) * 0.5;
    float first = texture(_ElectricFlowFlowTex1, at + fract(_ElectricFlowFlowSpeed.xy * _XTime.y)).r;
    float second = texture(_ElectricFlowFlowTex2, at.yx + fract(_ElectricFlowFlowSpeed1.xy * _XTime.y)).r;
    float arc = max(1.0 - 4.0 * abs(first - second) / max(_ElectricFlowWidth, 1e-3), 0.0);
    return color + _ElectricFlowColor.rgb * pow(arc, _ElectricFlowPowStrength) * _ElectricFlowColorStrength * _ElectricFlow;
}

vec3 Shine(vec3 color) {
    vec3 fromAbove = _ShiningUpColor.rgb * max(Normal().y, 0.0) * _ShiningUpIntensity;
    return color + (_ShiningRimColor.rgb * Rim() * _ShiningStrength + fromAbove) * _Shining;
}

// A wavy seam climbs from w by the size of z. The new skin (z > 0) is drawn below it and the old one above. The wave is
// (crests per unit, height, phase, height of the glow).
vec3 CrossFade(vec3 color) {
    if (!IsSet(_ModelFadeParam)) return color;
    bool isNew = _ModelFadeParam.z > 0.0;
    float progress = Progress(_ModelFadeParam);
    float wave = sin((vWorld.x + vWorld.z) * _ModelFadeWaveParam.x * 6.2832 + _ModelFadeWaveParam.z);
    float below = _ModelFadeParam.w + abs(_ModelFadeParam.z) * progress + wave * _ModelFadeWaveParam.y - vWorld.y;
    if (isNew != (progress >= 1.0 || below > 0.0)) discard;
    float glow = progress < 1.0 ? 1.0 - abs(below) / max(_ModelFadeWaveParam.w, 1e-4) : 0.0;
    return color + max(glow, 0.0);
}
