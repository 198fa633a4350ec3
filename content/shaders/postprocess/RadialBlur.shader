@shader X_Shader/P_PosEffect/RadialBlur
@property _MainTex texture white
@property _BlurTex texture black
@property _BlurFactor float 0.0109
@property _BlurCenter vector 0.5 0.5 0 0
@property _LerpFactor float 0
@blend off
@zwrite Off

// Pass 0 smears the picture away from _BlurCenter, by _BlurFactor per tap; pass 1 mixes _BlurTex over the picture by
// _LerpFactor.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@pass
@fragment
void main() {
    const int kTaps = 8;
    vec2 step = (_BlurCenter.xy - vUv) * _BlurFactor;
    vec4 sum = vec4(0.0);
    for (int i = 0; i < kTaps; ++i) sum += texture(_MainTex, vUv + step * float(i));
    fragColor = sum / float(kTaps);
}

@pass
@fragment
void main() { fragColor = mix(texture(_MainTex, vUv), texture(_BlurTex, vUv), clamp(_LerpFactor, 0.0, 1.0)); }
