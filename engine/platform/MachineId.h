#pragma once

#include <string>

namespace Quenbrook {

// This machine's id hashed with the app's own id (systemd's app-specific machine id): stable for
// the app on this machine, and no other app can match it to the raw id, which never leaves here.
// 32 lowercase hex digits, or "unknown" when the machine has no id or libsystemd is missing.
std::string AppSpecificDeviceId();

} // namespace Quenbrook
