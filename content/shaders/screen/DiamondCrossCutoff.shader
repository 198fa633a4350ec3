@shader X_Shader/P_PosEffect/DiamondCrossCutoff
@property _MainTex texture black
@property _LumCutoff float 0.85
@property _Lum float 1
@property _Intensity float 1

// Keeps what is brighter than _LumCutoff, scaled by _Lum and _Intensity.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec3 color = texture(_MainTex, vUv).rgb * _Lum;
    float brightness = dot(color, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(color * step(_LumCutoff, brightness) * _Intensity, 1.0);
}
