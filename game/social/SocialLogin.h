#pragma once

namespace Quenbrook {

class Features;

// Registers the social login: the home's and the settings' login buttons, the social dialog and
// the faith task of a bound login.
void RegisterSocialLogin(Features& features);

} // namespace Quenbrook
