#pragma once
// Blended drawing (shadows, tints, dimming); absent when blending is unavailable.
class clsWin32 {};
