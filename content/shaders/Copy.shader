@shader Engine/Copy
@property _MainTex texture white

varying vec2 vUv;

@vertex
void main() {
    gl_Position = ClipPosition();
    vUv = aUv0;
}

@fragment
void main() { fragColor = texture(_MainTex, vUv); }
