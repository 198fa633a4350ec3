@shader X_Shader/G_GUI/SimpleTween
@property _MainTex texture white
@property _Color color 1 1 1 1
@property _SpeedMove float 0
@property _SpeedFade float 0
@property _ArangeX float 0
@property _ArangeY float 0
@property _Frequency float 0
@property _Stencil float 0
@property _StencilComp float 0
@tag RenderType Transparent
@queue 3000
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@zwrite Off
@cull Off
@stencil [_Stencil] [_StencilComp]

// Sways a graphic by up to _ArangeX and _ArangeY units, _SpeedMove radians a second, and pulses its opacity at
// _SpeedFade. _Frequency shifts the phase along the graphic, so that its parts do not move as one.

#include "interface.glsl"

uniform vec4 _XTime;

@vertex
void main() {
    PassGraphic();
    float phase = _XTime.y + (aPosition.x + aPosition.y) * _Frequency * 0.01;
    vec4 offset = _ObjectToWorld * vec4(_ArangeX * sin(phase * _SpeedMove), _ArangeY * cos(phase * _SpeedMove), 0.0, 0.0);
    gl_Position = _ViewProjection * (_ObjectToWorld * vec4(aPosition, 1.0) + vec4(offset.xyz, 0.0));
    vTint.a *= _SpeedFade == 0.0 ? 1.0 : 0.5 + 0.5 * cos(phase * _SpeedFade);
}

@fragment
void main() {
    fragColor = Tinted(texture(_MainTex, vUv));
}
