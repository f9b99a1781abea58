/*
 * Floats one tip at a time: SetParts registers the dialog as the PlayerTips sink, tip texts arrive
 * at FloatTip, and Finish readies the panel for the next one.
 */
#include "game/ui/tips/TipsFloatDialog.h"

#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/foundation/text/PlayerTips.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void TipsFloatDialog::SetParts(const Parts& parts) {
    RequireParts("TipsFloatDialog", {{"TipImage", parts.TipImage}, {"TipText", parts.TipText}});
    m_parts = parts;
    PlayerTips::SetSink(this, [this](const std::string& text) { FloatTip(text); });
}

TipsFloatDialog::~TipsFloatDialog() {
    // The sink's callback captures this, so it must not outlast the dialog.
    PlayerTips::ClearSink(this);
}

void TipsFloatDialog::FloatTip(const std::string& content) {
    if (m_bFloating) {
        return;
    }
    m_bFloating = true;
    m_restPosition = m_parts.TipImage->LocalPosition();
    m_parts.TipText->SetText(content);
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    m_rise = Tweens::NewSequence();
    m_rise.SetLink(GetNode());
    // From a rest y of 0, the panel waits 0.3 s and reaches 80 at 0.8 s.
    m_rise.Insert(kRiseDelay, Tweens::LocalMoveY(*m_parts.TipImage, m_restPosition.y + kRise, kRiseTime));
    m_rise.OnComplete([this] { Finish(); });
}

void TipsFloatDialog::Finish() {
    GetNode().SetActive(false);
    // Otherwise the next tip would take the raised place as its start.
    m_parts.TipImage->SetLocalPosition(m_restPosition);
    m_bFloating = false;
}

} // namespace Quenbrook
