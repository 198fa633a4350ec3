@shader X_Shader/P_PosEffect/FlareBlur
@property _MainTex texture white
@property _Offsets vector 0 0 0 0

// Blurs along _Offsets.xy, in texture coordinates between taps.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    const float weights[4] = float[](0.324, 0.232, 0.0855, 0.0205);
    vec4 sum = texture(_MainTex, vUv) * weights[0];
    for (int i = 1; i < 4; ++i)
        sum += (texture(_MainTex, vUv + _Offsets.xy * float(i)) + texture(_MainTex, vUv - _Offsets.xy * float(i))) *
               weights[i];
    fragColor = sum;
}
