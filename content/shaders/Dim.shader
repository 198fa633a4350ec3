@shader Engine/Dim
@property _MainTex texture white
@property _Brightness float 1

varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() { fragColor = vec4(texture(_MainTex, vUv).rgb * _Brightness, 1.0); }
