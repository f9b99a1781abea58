#pragma once

namespace Quenbrook {

class Features;

// Joins the chapter collection to the home's collection button and to the level's prop bar.
void RegisterCollection(Features& features);

} // namespace Quenbrook
