#pragma once

namespace Quenbrook {

class Features;

// Joins the faith progression to the scenes: right answers, paid props, completed chapters and the
// social login feed FaithManager through the game's Features.
void RegisterFaith(Features& features);

} // namespace Quenbrook
