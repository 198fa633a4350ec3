// What the interface's shaders share. They declare _MainTex and _Color.

#include "clip.glsl"
varying vec2 vUv;
varying vec4 vTint;

#if VERTEX_STAGE
void PassGraphic() {
    gl_Position = ClipPosition();
    vUv = TransformUv(aUv0, _MainTex_ST);
    vTint = aColor * _Color * _DrawColor;
    PassClip();
}
#else
// The graphic's colour for a texel.
vec4 Tinted(vec4 texel) {
    return texel * vTint * vec4(1.0, 1.0, 1.0, ClipCoverage());
}

vec4 Saturated(vec4 color, float saturation) {
    return vec4(mix(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.rgb, saturation), color.a);
}

// A bell-shaped average over `radius` texels to each side. Transparent texels lend it no colour.
vec4 Blurred(float radius) {
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            vec2 offset = vec2(x, y) / 2.0;
            float weight = exp(-1.5 * dot(offset, offset));
            vec4 texel = texture(_MainTex, vUv + offset * radius * _MainTex_TexelSize.xy);
            sum += vec4(texel.rgb, 1.0) * texel.a * weight;
            total += weight;
        }
    }
    return vec4(sum.rgb / max(sum.a, 0.0001), sum.a / total);
}
#endif
