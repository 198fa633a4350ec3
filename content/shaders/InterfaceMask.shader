@shader Engine/InterfaceMask
@property _MainTex texture white
@queue 3000
@zwrite Off
@cull Off

// Marks the shape of a stencil mask. The canvas supplies the stencil state and turns colour writes off.

varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() {
    if (texture(_MainTex, vUv).a < 0.5) discard;
    fragColor = vec4(1.0);
}
