#pragma once
// Release numbers as the online configuration and the product identifier
// write them. Standard library only.
#include <string>
#include <string_view>

// The release from an identifier such as "VX/7.61 (Linux)": the token after
// the first "/" (or, without one, after the first blank) up to the next blank,
// with a last character that is not a digit dropped.
std::string ExtractVersion(std::string_view identifier);

// "7.61" is 7.61 and "7.5" is 7.05: the part after the dot counts in
// hundredths as a whole number. Text without a dot is a plain number; text
// that is no number at all is 0.
float VersionToNumber(std::string_view release);

// The identifier this build sends to the online service: "VX/" + release +
// " (" + system + ")".
std::string ProductIdentifier(std::string_view release, std::string_view system);

// A release number as the messages show it: "7.61", "7.05", "8.00".
std::string FormatRelease(float number);
