@shader X_Shader/P_PosEffect/FastBloom
@property _MainTex texture white
@property _Parameter vector 1 0 0.25 0.75
@property _Tonemapping vector 0 0 0 0
uniform sampler2D _Bloom;

// _Parameter is (blur spread in texels, unused, threshold, intensity). Pass 0 keeps what is above the threshold, 1 and
// 2 blur vertically and horizontally, 3 adds _Bloom to the picture and applies the tone curve of _Tonemapping.
varying vec2 vUv;

vec4 Blur(vec2 direction) {
    const float weights[4] = float[](0.324, 0.232, 0.0855, 0.0205);
    vec2 gap = direction * _MainTex_TexelSize.xy * _Parameter.x;
    vec4 sum = texture(_MainTex, vUv) * weights[0];
    for (int i = 1; i < 4; ++i)
        sum += (texture(_MainTex, vUv + gap * float(i)) + texture(_MainTex, vUv - gap * float(i))) * weights[i];
    return sum;
}

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@pass
@fragment
void main() {
    vec4 corner = vec4(1.0, 1.0, -1.0, -1.0) * _MainTex_TexelSize.xyxy;
    vec4 color = (texture(_MainTex, vUv + corner.xy) + texture(_MainTex, vUv + corner.zy) +
                  texture(_MainTex, vUv + corner.xw) + texture(_MainTex, vUv + corner.zw)) * 0.25;
    fragColor = vec4(max(color.rgb - _Parameter.z, 0.0), 1.0);
}

@pass
@fragment
void main() { fragColor = Blur(vec2(0.0, 1.0)); }

@pass
@fragment
void main() { fragColor = Blur(vec2(1.0, 0.0)); }

@pass
@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    vec3 sum = color.rgb + texture(_Bloom, vUv).rgb * _Parameter.w;
    if (_Tonemapping.xyz != vec3(0.0)) {
        sum = max(sum * _Tonemapping.x + _Tonemapping.y, 0.0);
        sum = sum / (1.0 + _Tonemapping.z * sum);
    }
    fragColor = vec4(sum, color.a);
}
