// What all character shaders share; docs/avatars.md lists the properties. A shader calls PlaceVertex in its vertex
// stage, and in its fragment stage hands a colour made from Albedo and Shade to Finish.

@property _MainTex texture white
@property _Color color 1 1 1 1
@property _Gloss float 0.25
@property _Cutoff float 0.5

@property _MaskTex texture white
@property _MultiColorR color 1 1 1 1
@property _MultiColorG color 1 1 1 1
@property _MultiColorB color 1 1 1 1
// Read by the client, which switches _MULTICOLOR by it.
@property _MultiColorEnabled float 0
@property _RepColor color 1 1 1 0
@property _Saturation float 1

@property _EnabledCustomLight float 0
@property _LightDir vector 0 1 0 0
@property _LightColor color 1 1 1 1
@property _LightCameraDir float 0

@property _RimColor color 1 1 1 1
@property _HitRimParameter vector 0 0 0 0
@property _FadeParameter vector 0 0 0 0

@property _SrcBlend float 1
@property _DstBlend float 0
@property _ZWrite float 1
@property _OffsetFactor float 0
@property _OffsetUnit float 0
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Opaque
@blend [_SrcBlend] [_DstBlend] One [_DstBlend]
@zwrite [_ZWrite]
@offset [_OffsetFactor] [_OffsetUnit]
@stencil [_Stencil] [_StencilComp]

#include "fog.glsl"
#include "shadow.glsl"

uniform vec4 _XTime;
uniform vec3 _LightDirection;
uniform vec3 _SunColor;
uniform vec3 _AmbientSky;
uniform vec3 _AmbientGround;

varying vec2 vUv;
varying vec4 vColor;
varying vec3 vWorld;
varying vec3 vNormal;
// The point in the mesh's own space, for patterns that must stay on the skin while it moves.
varying vec3 vRest;

#if VERTEX_STAGE
// `lift` is the distance from the surface, along its normal.
void PlaceVertex(float lift) {
    vNormal = WorldNormal();
    vWorld = WorldPosition() + vNormal * lift;
    vRest = aPosition;
    vUv = TransformUv(aUv0, _MainTex_ST);
    vColor = aColor;
    gl_Position = WorldToClip(vWorld);
    PassFog(vWorld);
}
#else
vec3 Normal() { return normalize(gl_FrontFacing ? vNormal : -vNormal); }
vec3 ToEye() { return normalize(_CameraPosition - vWorld); }
// 0 where the surface faces the eye and 1 at its outline.
float Rim() { return 1.0 - clamp(dot(Normal(), ToEye()), 0.0, 1.0); }
float Luminance(vec3 color) { return dot(color, vec3(0.299, 0.587, 0.114)); }
float Hash(vec3 cell) { return fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }

// From 0 to 1 between a start (x) and an end (y).
float Progress(vec4 window) {
    return _XTime.y >= window.y ? 1.0 : clamp((_XTime.y - window.x) / max(window.y - window.x, 1e-5), 0.0, 1.0);
}
// From w to z over that time.
float Transition(vec4 window) { return mix(window.w, window.z, Progress(window)); }
bool IsSet(vec4 parameter) { return parameter != vec4(0.0); }

vec4 Albedo() {
    vec4 albedo = texture(_MainTex, vUv) * vColor * _Color;
#ifdef _ALPHATEST_ON
    if (albedo.a < _Cutoff) discard;
#endif
#ifdef _MULTICOLOR
    vec3 mask = texture(_MaskTex, vUv).rgb;
    float dyed = mask.r + mask.g + mask.b;
    vec3 dye = _MultiColorR.rgb * mask.r + _MultiColorG.rgb * mask.g + _MultiColorB.rgb * mask.b;
    albedo.rgb *= dye / max(dyed, 1.0) + max(1.0 - dyed, 0.0);
#endif
    albedo.rgb = mix(albedo.rgb, _RepColor.rgb * (0.5 + 0.5 * Luminance(albedo.rgb)), _RepColor.a);
    return albedo;
}

vec3 ToLight() {
    if (_EnabledCustomLight > 0.5 && dot(_LightDir.xyz, _LightDir.xyz) > 0.0) return normalize(_LightDir.xyz);
    return _LightCameraDir > 0.5 ? ToEye() : _LightDirection;
}
// Only light that comes from where the sun stands is shadowed.
vec3 LightColor() {
    if (_EnabledCustomLight > 0.5) return _LightColor.rgb;
    return _LightCameraDir > 0.5 ? _SunColor : _SunColor * LightReach(vWorld, Normal());
}

// A higher `sharpness` gives a smaller highlight.
vec3 Shade(vec3 albedo, float gloss, float sharpness) {
    vec3 normal = Normal();
    vec3 ambient = mix(_AmbientGround, _AmbientSky, normal.y * 0.5 + 0.5);
    vec3 light = LightColor();
    vec3 color = albedo * (ambient + light * max(dot(normal, ToLight()), 0.0));
#ifndef _QUALITY_LOW
    float highlight = pow(max(dot(normal, normalize(ToLight() + ToEye())), 0.0), sharpness);
    color += light * highlight * gloss;
#endif
#ifdef _QUALITY_HIGH
    color += _AmbientSky * pow(Rim(), 4.0) * gloss;
#endif
    return color;
}
vec3 Shade(vec3 albedo) { return Shade(albedo, _Gloss, 32.0); }

#include "character-status.glsl"

// Adds the status looks, the hit, saturation, fading and fog.
vec4 Finish(vec4 color) {
#ifdef _USE_CHARACTER_EFFECT
    color.rgb = CrossFade(Shine(Electrify(Freeze(color.rgb))));
#endif
    color.rgb += _RimColor.rgb * (0.35 + Rim()) * (1.0 - Progress(_HitRimParameter));
    color.rgb = mix(vec3(Luminance(color.rgb)), color.rgb, _Saturation);
#ifdef _ALPHABLEND_ON
    if (IsSet(_FadeParameter)) color.a *= clamp(Transition(_FadeParameter), 0.0, 1.0);
#endif
    return vec4(ApplyFog(color.rgb), color.a);
}
#endif
