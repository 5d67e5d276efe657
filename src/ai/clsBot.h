#pragma once
// The robot character sets.
class clsBot {};
