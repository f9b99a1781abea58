#pragma once

#include <string>

#include "engine/platform/DeviceInfo.h"

namespace Quenbrook::SettingLinks {

// Where the settings' rating and feedback buttons lead: the same store page and support mail as the
// rating prompt's, from the shipped "RateLinks" configuration.

std::string StoreAddress(const DeviceInfo& device);
// The mail's body as the player sees it, before escaping.
std::string FeedbackBody(const DeviceInfo& device);
// "mailto:" + address + "?subject=" + subject + "&body=" + body, the query values escaped.
std::string FeedbackAddress(const DeviceInfo& device);
// Percent-escapes everything but the unreserved characters.
std::string Escape(const std::string& text);

// Opens only mail and web addresses; anything else is refused with one log line. Returns whether
// the address was handed to the system.
bool Open(const std::string& address);

} // namespace Quenbrook::SettingLinks
