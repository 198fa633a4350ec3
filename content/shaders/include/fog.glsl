// Linear fog. With fog off the parameters make everything fully visible, which spares every shader a second variant.

uniform vec4 _FogColor;
uniform vec2 _FogParams;
varying float vFogVisibility;

#if VERTEX_STAGE
void PassFog(vec3 world) { vFogVisibility = -(_View * vec4(world, 1.0)).z * _FogParams.x + _FogParams.y; }
#else
float FogVisibility() { return clamp(vFogVisibility, 0.0, 1.0); }
vec3 ApplyFog(vec3 color) { return mix(_FogColor.rgb, color, FogVisibility()); }
#endif
