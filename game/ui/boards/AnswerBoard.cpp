#include "game/ui/boards/AnswerBoard.h"
#include "game/ui/boards/BoardPictures.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataManager.h"
#include "game/ui/base/RequireParts.h"
#include "game/ui/boards/AnswerItem.h"
#include "game/ui/boards/BoardSurfaces.h"

namespace Quenbrook {

AnswerBoard* AnswerBoard::instance = nullptr;

AnswerBoard::AnswerBoard() {
    instance = this;
}

AnswerBoard::~AnswerBoard() {
    if (instance == this) {
        instance = nullptr;
    }
}

void AnswerBoard::SetParts(const Parts& parts) {
    RequireParts("AnswerBoard", "Answer", parts.AnswerList);
    m_parts = parts;
}

void AnswerBoard::Start() {
    RecordLayout();
}

void AnswerBoard::RecordLayout() {
    if (m_bLayoutRecorded) {
        return;
    }
    m_bLayoutRecorded = true;
    m_answerPosList.clear();
    for (AnswerItem* item : m_parts.AnswerList) {
        m_answerPosList.push_back(item->GetNode().LocalPosition());
    }
}

std::vector<Vec2> AnswerBoard::LayoutFor(int n) const {
    if (n == 2) {
        return {{0, 300}, {0, 160}};
    }
    if (n == 3) {
        return {{0, 347}, {0, 234}, {0, 125}};
    }
    return m_answerPosList;
}

void AnswerBoard::Show(float fDelayTime, int nOrder, bool isReply) {
    // The controller may show the first question before the scene's first frame.
    RecordLayout();
    const LevelItem* item = QuestionOf(nOrder);
    if (!item) {
        Log::Write("[AnswerBoard] no question for order " + std::to_string(nOrder));
        return;
    }
    m_itemLevel = *item;
    m_bAnswered = false;
    const std::vector<AnswerItem*>& list = m_parts.AnswerList;
    // The loader refuses a question with more answers than buttons; a list made some other way
    // still shows only what has a button, and the shuffle draws only among those.
    if (m_itemLevel.Answer.size() > list.size()) {
        Log::Format("[AnswerBoard] question {} has {} answers for {} buttons; the rest are not shown",
                    m_itemLevel.ID, m_itemLevel.Answer.size(), list.size());
    }
    const int n = static_cast<int>(std::min(m_itemLevel.Answer.size(), list.size()));

    std::vector<Vec2> layout = LayoutFor(n);
    for (size_t i = 0; i < list.size() && i < layout.size(); ++i) {
        list[i]->GetNode().SetLocalPosition(layout[i]);
    }

    Random& random = Engine::Instance()->GetRandom();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        AnswerItem& answer = *list[static_cast<size_t>(i)];
        Node& node = answer.GetNode();
        if (i >= n) {
            node.SetActive(false);
            continue;
        }
        node.SetActive(true);
        answer.Init(m_itemLevel.Answer[static_cast<size_t>(i)], i == 0);
        answer.PlayPopIn(fDelayTime);
        if (!isReply) {
            Node& other = list[static_cast<size_t>(random.Range(0, n))]->GetNode();
            Vec2 mine = node.LocalPosition();
            node.SetLocalPosition(other.LocalPosition());
            other.SetLocalPosition(mine);
        }
    }
}

const LevelItem* AnswerBoard::QuestionOf(int order) const {
    if (m_questionSource) {
        return m_questionSource(order);
    }
    DataManager& data = *DataManager::instance;
    return data.GetLevelData(data.CurrentChapter(), data.CurrentLevel(), order);
}

bool AnswerBoard::HintInChallenge(std::function<void()> done) {
    if (m_bAnswered) {
        return false;
    }
    for (AnswerItem* item : m_parts.AnswerList) {
        if (item->GetNode().ActiveSelf() && item->CanHintInChallenge()) {
            item->AnswerByHint(std::move(done));
            return true;
        }
    }
    return false;
}

std::string AnswerBoard::GetAnswerButtonSprite(ButtonType type) const {
    int back = 0, button = 0, font = 0;
    DataManager::instance->GetGameThemeType(back, button, font);
    switch (type) {
    case ButtonType::Normal:
        return BoardPictures::ThemeEntry(m_parts.NormalSprites, button);
    case ButtonType::Between:
        return BoardPictures::ThemeEntry(m_parts.BetweenSprites, button);
    case ButtonType::Light:
        return BoardPictures::ThemeEntry(m_parts.LightSprites, button);
    case ButtonType::Right:
        return BoardPictures::ThemeEntry(m_parts.RightSprites, button);
    case ButtonType::Wrong:
        return BoardPictures::ThemeEntry(m_parts.WrongSprites, button);
    }
    return BoardPictures::ThemeEntry(m_parts.NormalSprites, 0);
}

Color AnswerBoard::GetAnswerButtonFace(ButtonType type) const {
    int back = 0, button = 0, font = 0;
    DataManager::instance->GetGameThemeType(back, button, font);
    return BoardSurfaces::AnswerFace(type, button);
}

void AnswerBoard::RefreshAnswerShow() {
    for (AnswerItem* item : m_parts.AnswerList) {
        item->RefreshNormalShow();
    }
}

void AnswerBoard::Hint(std::function<void()> end, bool isRight) {
    // Once the question is answered its verdict is on its way; a second one must never follow.
    if (m_bAnswered) {
        return;
    }
    for (AnswerItem* item : m_parts.AnswerList) {
        if (item->GetNode().ActiveSelf() && item->CanHint(isRight)) {
            item->HintSelf(std::move(end), isRight);
            return;
        }
    }
}

void AnswerBoard::SetAllAnswerClock() {
    for (AnswerItem* item : m_parts.AnswerList) {
        item->GetParts().BtSelf->SetInteractable(false);
    }
}

void AnswerBoard::SetAllWrongDark() {
    for (AnswerItem* item : m_parts.AnswerList) {
        // The right one comes back to full strength (a hint may have faded it) in its verdict
        // look and keeps the theme's text colour; the others step back but stay readable.
        if (item->IsRight()) {
            Tweens::Colour(*item->GetParts().ImgSelf, GetAnswerButtonFace(ButtonType::Right), kDarkFade);
            continue;
        }
        Tweens::Colour(*item->GetParts().ImgSelf, BoardSurfaces::DimmedFace(), kDarkFade);
        Tweens::Colour(*item->GetParts().TextAnswer, BoardSurfaces::DimmedText(), kDarkFade);
    }
}

void AnswerBoard::SetInGuide(bool isInGuide) {
    if (!isInGuide) {
        for (AnswerItem* item : m_parts.AnswerList) {
            item->GetNode().SetSortOrder(kNormalSortOrder);
        }
        return;
    }
    for (AnswerItem* item : m_parts.AnswerList) {
        if (item->GetNode().ActiveSelf() && item->IsRight()) {
            item->GetNode().SetSortOrder(kGuideSortOrder);
            if (m_guide.PointGuideHand) {
                m_guide.PointGuideHand(item->GetNode());
            }
            return;
        }
    }
}

} // namespace Quenbrook
