@shader X_Shader/P_PosEffect/BloomBlend
@property _MainTex texture white
@property _Intensity float 0.5
uniform sampler2D _Bloom;
uniform sampler2D _Flare;

// Adds the bloom and its flare to the picture, times _Intensity.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec4 color = texture(_MainTex, vUv);
    vec3 glow = texture(_Bloom, vUv).rgb + texture(_Flare, vUv).rgb;
    fragColor = vec4(color.rgb + glow * _Intensity, color.a);
}
