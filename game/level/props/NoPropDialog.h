#pragma once

#include <functional>

#include "game/foundation/content/PropType.h"
#include "game/ui/base/DialogBase.h"

namespace Quenbrook {

class Image;
class Text;

// Offered when a hint or a delete can be paid neither with an owned prop nor with diamonds: a
// free video pays for it. The question's timer stands still while it is open.
class NoPropDialog : public DialogBase {
public:
    // --- scene references: the scene builder hands them over once
    struct Parts {
        Text* TipsText = nullptr;
        Text* FreeText = nullptr;
        // The prop the video pays for.
        Image* ImgProp = nullptr;
    };
    // Every part not marked optional is required; a missing one stops the program with its name.
    void SetParts(const Parts& parts);
    const Parts& GetParts() const { return m_parts; }
    // Runs after a finished video, once the dialog has closed.
    std::function<void()> VideoSuccessEvent;

    void Show(PropType type, std::function<void()> VideoEvent);
    void OnClickBtClose();
    // The back key does what the close button does.
    void OnBack() override;
    void OnClickBtVideo();
    PropType ShownType() const { return m_type; }

private:
    Parts m_parts;
    PropType m_type = PropType::Hint;
};

} // namespace Quenbrook
