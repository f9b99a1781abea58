#include "game/level/results/ResultUi.h"

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/audio/AudioManager.h"
#include "game/foundation/text/TextOf.h"

namespace Quenbrook::ResultUi {

namespace {
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}
} // namespace

Sequence ScaleIn(Node& node, float delay) {
    node.SetActive(true);
    node.SetLocalScale(0.0f);
    Sequence entrance = Tweens::NewSequence();
    entrance.SetLink(node);
    entrance.AppendInterval(delay);
    entrance.Append(Tweens::Scale(node, kEntranceOvershoot, kEntranceGrow));
    entrance.Append(Tweens::Scale(node, 1.0f, kEntranceSettle));
    return entrance;
}

std::string ChapterRewardTip(const std::string& text, int count) {
    std::string shown = std::to_string(count);
    if (text.find("20") != std::string::npos) {
        return ReplaceAll(text, "20", shown);
    }
    return ReplaceAll(text, "10", shown);
}

void LoadScene(const char* name) {
    if (Engine* engine = Engine::Instance()) {
        engine->Scenes().LoadScene(name);
    }
}

void Click() {
    AudioManager::PlayClick();
}

} // namespace Quenbrook::ResultUi
