#pragma once

namespace Quenbrook {

class GoldFly;
class Text;

// What the reward dialogs share around their diamond flights.
namespace Flight {

// Puts a flight's diamonds away, so that a dialog opened again never shows the last flight's
// diamonds where they landed.
void Hide(GoldFly& fly);

// Brings the scene's head and the dialog's own counter (if any) up to the stored diamonds.
void RefreshCounters(Text* counter);

} // namespace Flight
} // namespace Quenbrook
