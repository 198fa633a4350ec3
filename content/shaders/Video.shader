@shader Engine/Video
@property _MainTex texture black
@property _Coverage vector 1 1 0 0
@cull Off

varying vec2 vUv;

@vertex
void main() {
    // Over the whole target, just before the far plane, so that it hides the sky and nothing else.
    gl_Position = vec4(aUv0 * 2.0 - 1.0, 0.99999, 1.0);
    vUv = (aUv0 - 0.5) / _Coverage.xy + 0.5;
}

@fragment
void main() {
    bool isInside = vUv == clamp(vUv, 0.0, 1.0);
    fragColor = vec4(isInside ? texture(_MainTex, vUv).rgb : vec3(0.0), 1.0);
}
