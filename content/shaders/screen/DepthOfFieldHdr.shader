@shader X_Shader/P_PosEffect/DepthOfFieldHdr
@property _MainTex texture white
@property _FocalParams vector 10 0.5 0.5 2

#include "depth.glsl"

// _FocalParams is (focal distance, half the sharp band, aperture, largest blur in texels). Outside the band the blur
// grows with the distance from it, relative to the focal distance, up to the largest.
varying vec2 vUv;

float Spread(vec2 uv) {
    float away = max(abs(EyeDepth(uv) - _FocalParams.x) - _FocalParams.y, 0.0);
    return clamp(away * _FocalParams.z / max(_FocalParams.x, 0.01), 0.0, 1.0) * _FocalParams.w;
}

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    float spread = Spread(vUv);
    vec4 sum = texture(_MainTex, vUv);
    float count = 1.0;
    for (int i = 0; i < 12; ++i) {
        float angle = float(i) * 0.5236;
        vec2 tap = vUv + vec2(cos(angle), sin(angle)) * _MainTex_TexelSize.xy * spread * (1.0 + float(i % 3));
        sum += texture(_MainTex, tap);
        count += 1.0;
    }
    fragColor = vec4(sum.rgb / count, texture(_MainTex, vUv).a);
}
