#include "game/ui/tips/TipsFloatDialog.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace Quenbrook {

void TipsFloatDialog::FloatTip(const std::string& content) {
    if (m_bFloating || !TipImage) {
        return;
    }
    m_bFloating = true;
    m_restPosition = TipImage->LocalPosition();
    if (TipText) {
        TipText->SetText(content);
    }
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    m_rise = Tweens::NewSequence();
    m_rise.SetLink(GetNode());
    m_rise.Insert(kRiseDelay, Tweens::LocalMoveY(*TipImage, m_restPosition.y + kRise, kRiseTime));
    m_rise.OnComplete([this] { Finish(); });
}

void TipsFloatDialog::Finish() {
    GetNode().SetActive(false);
    TipImage->SetLocalPosition(m_restPosition);
    m_bFloating = false;
}

} // namespace Quenbrook
