/*
 * Checks the scene tree through a SceneManager: the order of lifecycle callbacks, nodes kept
 * across loads, and how a parent's transform reaches its children. Scenes are registered as
 * builder functions, and a requested load takes effect at EndOfFrame, which the tests call by hand
 * where a game loop would.
 */
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Quenbrook {
namespace {

// Writes each callback as "tag:event" into a log shared by several components, so their relative
// order can be compared as one list.
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>& log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    void Awake() override { m_log.push_back(m_tag + ":awake"); }
    void OnEnable() override { m_log.push_back(m_tag + ":enable"); }
    void OnDisable() override { m_log.push_back(m_tag + ":disable"); }
    void Start() override { m_log.push_back(m_tag + ":start"); }
    void OnDestroy() override { m_log.push_back(m_tag + ":destroy"); }
    std::vector<std::string>& m_log;
    std::string m_tag;
};

TEST(Node, LifecycleFollowsActivityInALiveScene) {
    std::vector<std::string> log; // outlives the scenes, whose teardown still reports
    SceneManager scenes;
    scenes.Register("A", [&](Node& root) {
        Node& dialog = root.AddChild("Dialog");
        dialog.AddComponent<Recorder>(log, "dialog");
        dialog.SetActive(false); // held inactive in its scene
        root.AddChild("Hud").AddComponent<Recorder>(log, "hud");
    });
    scenes.LoadScene("A");
    scenes.EndOfFrame();
    // An inactive node's component is still woken, but not enabled. No start appears yet, because
    // that waits for the first Update.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog:awake", "hud:awake", "hud:enable"}));

    log.clear();
    Node* dialog = scenes.SceneRoot().Find("Dialog");
    dialog->SetActive(true);
    scenes.Update(0.016f);
    dialog->SetActive(false);
    // The hud starts only here, since no Update ran before this one. The dialog is enabled at once
    // by SetActive, without a second awake.
    EXPECT_EQ(log,
              (std::vector<std::string>{"dialog:enable", "dialog:start", "hud:start", "dialog:disable"}));

    // The dialog is inactive again by now, so the teardown below owes it a destroy but no disable.
    log.clear();
    LifeToken life = scenes.SceneRoot().Find("Hud")->Life();
    scenes.LoadScene("A");
    EXPECT_FALSE(life.expired()); // a load waits for the end of the frame
    scenes.EndOfFrame();
    EXPECT_TRUE(life.expired());
    // The old scene is switched off, then destroyed; the new one comes up after.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"hud:disable", "dialog:destroy", "hud:destroy"}));
}

TEST(Node, PersistentObjectsSurviveLoadsAndPathsSkipTheRoot) {
    SceneManager scenes;
    scenes.Register("A", [](Node& root) { root.AddChild("Canvas").AddChild("Manager").AddChild("Label"); });
    scenes.LoadScene("A");
    scenes.EndOfFrame();
    Node* manager = scenes.SceneRoot().Find("Canvas/Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->FindDeep("Label")->Path(), "Canvas/Manager/Label");
    Node* canvas = scenes.SceneRoot().Find("Canvas");
    // Loading "A" again builds another Canvas/Manager, so the check below compares addresses to
    // show that the original node lived on, now under the persistent root.
    scenes.DontDestroyOnLoad(*canvas);
    scenes.LoadScene("A");
    scenes.EndOfFrame();
    EXPECT_EQ(scenes.PersistentRoot().Find("Canvas/Manager"), manager);
    EXPECT_TRUE(manager->IsActiveInHierarchy());
}

TEST(Node, WorldTransformAndContainmentFollowParents) {
    SceneManager scenes;
    Node& parent = scenes.SceneRoot().AddChild("Parent");
    parent.SetLocalPosition({100, 50});
    parent.SetLocalScale(2.0f);
    parent.SetLocalRotation(90);
    Node& child = parent.AddChild("Child");
    child.SetLocalPosition({10, 0});
    child.SetSize({20, 10});
    // The child's (10, 0) is doubled to (20, 0), turned by 90 degrees to (0, 20) and moved by
    // (100, 50), which gives (100, 70).
    Vec2 w = child.WorldPosition();
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 70, 1e-3);
    EXPECT_TRUE(child.Contains({100 + 9, 70}));   // 10 tall, doubled and turned: 20 wide on canvas
    EXPECT_FALSE(child.Contains({100 + 11, 70})); // just outside
    // The 20 x 10 child covers 20 x 40 around (100, 70) once doubled and turned, so y reaches 90.
    // Without the turn it would end at 80 and this point would miss.
    EXPECT_TRUE(child.Contains({100, 70 + 19}));
    // Setting a world position has to undo the parent's move, turn and scale: the local position
    // becomes (-25, 50).
    child.SetWorldPosition({0, 0});
    EXPECT_NEAR(child.WorldPosition().x, 0, 1e-3);
    EXPECT_NEAR(child.WorldPosition().y, 0, 1e-3);
}

} // namespace
} // namespace Quenbrook
