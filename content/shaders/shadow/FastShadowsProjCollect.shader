@shader X_Shader/A_Default/FastShadowsProjCollect
@property _MainTex texture white
@property _Cutoff float 0.5
@tag RenderType Opaque TransparentCutout
@cull Off
@zwrite Off

varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = TransformUv(aUv0, _MainTex_ST);
}

@fragment
void main() {
#ifdef _ALPHATEST_ON
    if (texture(_MainTex, vUv).a < _Cutoff) discard;
#endif
    fragColor = vec4(1.0);
}
