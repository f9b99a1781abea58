#pragma once

namespace Quenbrook {

class Features;
class SpreaderLoader;

// Registers the home screen's small dialogs: the tips box, the app-update prompt and the more-games
// button with its dialog. spreaders outlives the features.
void RegisterHomeMessages(Features& features, SpreaderLoader& spreaders);

} // namespace Quenbrook
