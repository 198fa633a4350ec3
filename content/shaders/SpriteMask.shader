@shader Engine/SpriteMask
@property _MainTex texture white
@property _Cutoff float 0.2
@zwrite Off
@ztest Always
@cull Off
@colormask 0

varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    if (texture(_MainTex, vUv).a < _Cutoff) discard;
    fragColor = vec4(0.0);
}
