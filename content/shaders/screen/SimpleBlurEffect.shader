@shader Custom/SimpleBlurEffect
@property _MainTex texture white
@property _BlurRadius float 1

// A box of nine taps, _BlurRadius texels apart.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec2 gap = _MainTex_TexelSize.xy * _BlurRadius;
    vec4 sum = vec4(0.0);
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) sum += texture(_MainTex, vUv + gap * vec2(float(x), float(y)));
    fragColor = sum / 9.0;
}
