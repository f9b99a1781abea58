#include "game/tasks/TaskFeature.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilders.h"
#include "engine/ui/Text.h"
#include "game/foundation/content/TaskConfigs.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/tasks/TaskDialog.h"
#include "game/tasks/TaskIcon.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskUi.h"
#include "game/ui/base/DialogLayer.h"
#include "game/ui/base/Palette.h"
#include "game/ui/seams/Features.h"

namespace Quenbrook {

namespace {

constexpr const char* kIconName = "TaskIcon";
constexpr int kButtonTextId = 51;

// The task dialog of the scene now shown, or null.
TaskDialog* SceneDialog() {
    Node* node = Engine::Instance()->Scenes().SceneRoot().FindDeep("TaskDialog");
    return node ? node->GetComponent<TaskDialog>() : nullptr;
}

void OpenSceneDialog() {
    if (TaskDialog* dialog = SceneDialog()) {
        dialog->Show();
    }
}

// The task button beside the level screen's props.
class TaskBarButton : public IPlayBarButton {
public:
    std::string ButtonName() const override { return kIconName; }
    std::string Picture() const override { return "Tasks/icon"; }
    void Open(Node& /*dialogLayer*/) override {
        if (Node* icon = Engine::Instance()->Scenes().SceneRoot().FindDeep(kIconName)) {
            if (TaskIcon* task = icon->GetComponent<TaskIcon>()) {
                task->OnClickIconButton();
            }
        }
    }
};

// Left of the logo, below the home's own side buttons.
void BuildHomeIcon(Node& home) {
    constexpr float kSize = 104.0f;
    Image& face = Ui::Panel(home, kIconName, {kSize, kSize}, Palette::Secondary(), kSize * 0.5f, {-300, 100});
    Node& node = face.GetNode();
    if (Node* icon = node.Find("Icon")) {
        icon->SetActive(false);
    }
    TaskIcon& icon = TaskUi::DressTaskIcon(node, false);
    Text& label = Ui::Label(node, "Text", LanguageManager::instance->GetTextById(kButtonTextId), 28,
                            Palette::Light(), {kSize + 20, 40}, {0, -kSize * 0.5f - 28});
    label.SetBold(true);
    label.SetBestFit(true);
    label.SetOutline(Color::Rgb(0x000000, 0.25f), 2);
    icon.SetOpen(OpenSceneDialog);
    node.AddComponent<Button>().AddListener([&icon] { icon.OnClickIconButton(); });
}

void JoinScene(const std::string& scene) {
    if (!TaskManager::Instance || !TaskManager::Instance->HasConfig()) {
        return;
    }
    Node& root = Engine::Instance()->Scenes().SceneRoot();
    Node* layer = root.FindDeep(DialogLayer::kName);
    if (!layer) {
        return;
    }
    if (scene == "Start") {
        TaskDialog& dialog = TaskUi::BuildTaskDialog(*layer, false);
        dialog.SetStartPlay([] { Features::instance->StartHomePlay(); });
        if (Node* home = root.FindDeep("HomePart")) {
            BuildHomeIcon(*home);
        }
    } else if (scene == "Main") {
        TaskUi::BuildTaskDialog(*layer, true);
        if (Node* button = root.FindDeep(kIconName)) {
            if (Node* picture = button->Find("Icon")) {
                picture->SetActive(false);
            }
            TaskUi::DressTaskIcon(*button, true).SetOpen(OpenSceneDialog);
        }
    }
}

} // namespace

void RegisterTasks(Engine& engine, Features& features) {
    Node& node = engine.Scenes().PersistentRoot().AddChild("TaskManager");
    TaskManager& manager = node.AddComponent<TaskManager>(TaskConfigs::Load(engine.Assets()));
    manager.SetDialogOpener([](bool /*inGame*/) { OpenSceneDialog(); });
    manager.Begin();
    if (!manager.HasConfig()) {
        return; // logged by the loader; no button leads to a chain with holes
    }
    features.AddPlayBarButton(std::make_unique<TaskBarButton>());
    features.OnSceneStart(JoinScene);
    features.SetAfterCheckIn([] {
        if (TaskManager::Instance) {
            TaskManager::Instance->CheckIfOpenAfterLogin();
        }
    });
}

} // namespace Quenbrook
