#include "game/ui/dialogs/LoadingDialog.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void LoadingDialog::SetParts(const Parts& parts) {
    RequireParts("LoadingDialog", {{"ImgLoad", parts.ImgLoad}});
    m_parts = parts;
}

void LoadingDialog::Show() {
    ShowPanelEvent();
}

void LoadingDialog::Hide() {
    Close();
}

void LoadingDialog::Update(float deltaSeconds) {
    Node& spinner = m_parts.ImgLoad->GetNode();
    float angle = spinner.LocalRotation() + kSpinSpeed * deltaSeconds;
    if (angle <= -360.0f) {
        angle += 360.0f;
    }
    spinner.SetLocalRotation(angle);
}

} // namespace Quenbrook
