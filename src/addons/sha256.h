#pragma once
// SHA-256 of a file or of bytes, as lowercase hex: what a release's
// published checksum is compared with before anything downloaded is opened.
// Standard library only.
#include <string>
#include <string_view>

std::string Sha256Hex(std::string_view bytes);
// "" when the file cannot be read.
std::string Sha256FileHex(const std::string& path);
