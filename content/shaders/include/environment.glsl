// What the scene's environment adds to a lit colour. Globals that nobody has published are zero and change nothing.

#include "fog.glsl"
uniform vec4 _XEnvColor;
uniform float _DisabledXEnvColor;
uniform vec4 _GlobalRimColor;
uniform vec4 _HFogColor;
uniform float _HFogStart;
uniform float _HFogEnd;
uniform float _lFogPower;

#if !VERTEX_STAGE
// The environment colour and the lightning flash.
vec3 ApplyEnvironmentLight(vec3 color, vec3 normal) {
    color *= mix(vec3(1.0), _XEnvColor.rgb, _XEnvColor.a * (1.0 - _DisabledXEnvColor));
    return color + _GlobalRimColor.rgb * (normal.y * 0.25 + 0.25);
}

// Height fog is thickest below its start and gone at its end. It thins out as that range shrinks below one unit, so that
// easing towards an empty range fades it away. A linear-fog power above 0 keeps the near distance clearer.
vec3 ApplyEnvironmentFog(vec3 color, vec3 world) {
    float range = max(_HFogEnd - _HFogStart, 1e-4);
    float depth = clamp((_HFogEnd - world.y) / range, 0.0, 1.0);
    color = mix(color, _HFogColor.rgb, _HFogColor.a * depth * min(range, 1.0));
    return mix(color, _FogColor.rgb, pow(1.0 - FogVisibility(), 1.0 + max(_lFogPower, 0.0)));
}
#endif
