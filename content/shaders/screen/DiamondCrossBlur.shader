@shader X_Shader/P_PosEffect/DiamondCrossBlur
@property _MainTex texture black
@property _Off1 vector 1 0 2 0
@property _Off2 vector 3 0 4 0
@property _Off3 vector 5 0 6 0
@property _Off4 vector 7 0 8 0
@property _BlurOffset vector -0.01 0.01 0 0
@property _Weight1 vector 0.4 0.35 0.3 0.25
@property _Weight2 vector 0.2 0.15 0.1 0.05

// Smears the bright parts both ways along one direction: _OffN holds the tap positions 2N-1 and 2N in steps of the
// length of _BlurOffset.y, weighted by _Weight1 and _Weight2.
varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    vec4 offsets[4] = vec4[](_Off1, _Off2, _Off3, _Off4);
    float reach = abs(_BlurOffset.y);
    vec3 sum = texture(_MainTex, vUv).rgb;
    for (int i = 0; i < 4; ++i) {
        vec2 first = offsets[i].xy * reach, second = offsets[i].zw * reach;
        sum += (texture(_MainTex, vUv + first).rgb + texture(_MainTex, vUv - first).rgb) * _Weight1[i];
        sum += (texture(_MainTex, vUv + second).rgb + texture(_MainTex, vUv - second).rgb) * _Weight2[i];
    }
    fragColor = vec4(sum * 0.5, 1.0);
}
