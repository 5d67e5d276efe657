#pragma once
// The chat panel and message log.
class clsChat {};
