@shader X_Shader/P_PosEffect/Distort
@property _MainTex texture white
@property _NoiseTex texture grey
@property _DistortTimeFactor float 0.15
@property _DistortStrength float 0.01

// Shifts each pixel by the noise texture, which scrolls with time; grey noise shifts nothing.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec2 noise = texture(_NoiseTex, vUv + _Time.yy * _DistortTimeFactor).rg * 2.0 - 1.0;
    fragColor = texture(_MainTex, vUv + noise * _DistortStrength);
}
