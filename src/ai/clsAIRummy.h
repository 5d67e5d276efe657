#pragma once
// The computer player's decisions.
class clsAIRummy {};
