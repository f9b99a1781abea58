/*
 * Runs a timed offer to replay in return for a watched video. Show starts the countdown and Update
 * drains it; running out and refusing both hide the dialog and call m_showFail with type 2, while
 * a watched video replays instead. m_bRunning marks a live countdown and m_bVideoOn an open video,
 * during which neither click handler reacts.
 */
#include "game/level/results/RecoveryDialog.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/ads/VideoType.h"
#include "game/level/MainManager.h"
#include "game/level/results/ResultUi.h"
#include "game/ui/base/RequireParts.h"

namespace Quenbrook {

void RecoveryDialog::SetParts(const Parts& parts) {
    RequireParts("RecoveryDialog", {{"BtNo", parts.BtNo},
                                    {"BtRecover", parts.BtRecover},
                                    {"Container", parts.Container},
                                    {"ImgOne", parts.ImgOne},
                                    {"ImgLoading", parts.ImgLoading}});
    m_parts = parts;
}

void RecoveryDialog::Show() {
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
    m_noShow.Cancel();
    m_parts.BtNo->GetNode().SetActive(false);
    Node* no = &m_parts.BtNo->GetNode();
    m_noShow = After(kNoButtonAfter, [no] { no->SetActive(true); });
    m_fullTime = kFullTime;
    m_leftTime = kFullTime;
    m_showTime = static_cast<int>(kFullTime);
    m_parts.ImgLoading->SetFillAmount(1.0f);
    DrawDigit(false);
    m_bRunning = true;
    m_bVideoOn = false;
}

void RecoveryDialog::Update(float deltaSeconds) {
    if (!IsCountingDown()) {
        return;
    }
    m_leftTime -= deltaSeconds;
    m_parts.ImgLoading->SetFillAmount(m_leftTime > 0.0f ? m_leftTime / m_fullTime : 0.0f);
    if (m_leftTime > 0.0f && static_cast<int>(m_leftTime) != m_showTime) {
        m_showTime = static_cast<int>(m_leftTime);
        DrawDigit(true);
    }
    if (m_leftTime <= 0.0f) {
        m_showTime = 0;
        EndOffer();
    }
}

void RecoveryDialog::DrawDigit(bool running) {
    if (!m_parts.ImgOne) {
        return;
    }
    // While running, m_showTime is the whole part of the time left, so one is added to round up:
    // 3.4 left gives 3 and draws 4. At the start and the end the value is drawn as it is. The
    // remainder keeps the index within 0 to 9, so NumArray needs a picture for each digit.
    int digit = running ? (m_showTime + 1) % 10 : m_showTime % 10;
    m_parts.ImgOne->SetPicture(m_parts.NumArray[static_cast<size_t>(digit)]);
}

void RecoveryDialog::EndOffer() {
    m_bRunning = false;
    DrawDigit(false);
    GetNode().SetActive(false);
    if (m_showFail) {
        m_showFail(2);
    }
}

void RecoveryDialog::OnClickBtRecover() {
    if (m_bVideoOn) {
        return;
    }
    ResultUi::Click();
    LifeToken life = GetNode().Life();
    // A false result keeps both buttons working and the offer open; a true one blocks them until a
    // callback clears the flag.
    m_bVideoOn = DataManager::instance->ShowRewardVideo(
        VideoType::Life,
        [this, life] {
            if (!life.expired()) {
                OnVideoWatched();
            }
        },
        [this, life] {
            // Closed early: the offer goes on from where it stood.
            if (!life.expired()) {
                m_bVideoOn = false;
            }
        });
}

void RecoveryDialog::OnVideoWatched() {
    m_bVideoOn = false;
    m_bRunning = false;
    m_noShow.Cancel();
    GetNode().SetActive(false);
    if (MainManager::instance) {
        // The order isn't set back to 1 here, unlike in FailDialog's retry, so the replay keeps
        // the order reached.
        MainManager::instance->Replay();
    }
}

void RecoveryDialog::OnClickBtNo() {
    // The offer is being taken: its video is on screen, and the reward it pays must find it.
    if (m_bVideoOn) {
        return;
    }
    ResultUi::Click();
    m_bRunning = false;
    GetNode().SetActive(false);
    if (m_showFail) {
        m_showFail(2);
    }
}

void RecoveryDialog::OnBack() {
    PressAsTap(m_parts.BtNo);
}

} // namespace Quenbrook
