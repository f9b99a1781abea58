#include "game/foundation/text/LanguageImage.h"
#include "game/foundation/text/LanguageManager.h"
#include "game/foundation/text/LanguageText.h"
#include "game/foundation/text/PictureSize.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/foundation/ContentFixture.h"

#include <nlohmann/json.hpp>

namespace Quenbrook {
namespace {

namespace Fx = ContentFixture;

struct LanguageComponents : ::testing::Test {
    Fx::TempDir dir{"lang-ui"};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<LanguageManager> manager;

    void SetUp() override {
        nlohmann::json spanish = Fx::Bundle(1, 3, "Spanish", "logo_es", "LevelConfig_ES");
        spanish["AllImage"] = {"banner_es", "sin_tamano"};
        Fx::WriteText(dir.path / "config" / "Countries.json",
                      nlohmann::json{{"Countries", {spanish}}}.dump());
        Fx::WriteText(dir.path / "config" / "LanguageTextConfig.json",
                      R"({"Texts": [{"Key": "main_1", "ES": "Nivel ", "EN": "Level "}]})");
        Fx::WriteText(
            dir.path / "pictures" / "banner_es.svg",
            R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="240" height="80"/>)");
        Fx::WriteText(dir.path / "pictures" / "sin_tamano.svg",
                      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100%" height="100%"/>)");
        EngineSetup setup;
        setup.shippedDir = dir.path;
        setup.persistentDir = dir.path / "persistent";
        engine = std::make_unique<Engine>(std::move(setup));
        manager = std::make_unique<LanguageManager>(*engine);
        manager->Start();
    }

    // Builds a scene with the given nodes and runs its first frame.
    void Scene(std::function<void(Node& root)> build) {
        engine->Scenes().Register("T", std::move(build));
        engine->Scenes().LoadScene("T");
        engine->Scenes().ApplyPendingLoad();
        engine->Step(1.0f / 60.0f);
    }
};

TEST_F(LanguageComponents, TextsAndPicturesAreFilledWhenTheSceneStarts) {
    Text* level = nullptr;
    Text* unknown = nullptr;
    Image* banner = nullptr;
    Image* unsized = nullptr;
    Image* outside = nullptr;
    Scene([&](Node& root) {
        Node& a = root.AddChild("TextLevel");
        level = &a.AddComponent<Text>("antes");
        a.AddComponent<LanguageText>(0, "5");
        Node& b = root.AddChild("TextUnknown");
        unknown = &b.AddComponent<Text>();
        b.AddComponent<LanguageText>(1, "");
        Node& c = root.AddChild("ImgBanner");
        banner = &c.AddComponent<Image>();
        c.AddComponent<LanguageImage>(0);
        Node& d = root.AddChild("ImgUnsized");
        d.SetSize({50, 50});
        unsized = &d.AddComponent<Image>();
        d.AddComponent<LanguageImage>(1);
        Node& e = root.AddChild("ImgOutside");
        outside = &e.AddComponent<Image>("previa");
        e.AddComponent<LanguageImage>(7);
    });
    EXPECT_EQ(level->GetText(), "Nivel 5");
    EXPECT_EQ(unknown->GetText(), "????");
    EXPECT_EQ(banner->Picture(), "banner_es");
    EXPECT_FLOAT_EQ(banner->GetNode().Size().x, 240);
    EXPECT_FLOAT_EQ(banner->GetNode().Size().y, 80);
    EXPECT_EQ(unsized->Picture(), "sin_tamano");
    EXPECT_FLOAT_EQ(unsized->GetNode().Size().x, 50); // no natural size: kept
    EXPECT_EQ(outside->Picture(), "previa");          // no such picture: kept
}

TEST_F(LanguageComponents, AnInactiveTextIsFilledWhenItFirstStarts) {
    Node* node = nullptr;
    Scene([&](Node& root) {
        node = &root.AddChild("Later");
        node->AddComponent<Text>("");
        node->AddComponent<LanguageText>(0, "");
        node->SetActive(false);
    });
    EXPECT_EQ(node->GetComponent<Text>()->GetText(), "");
    node->SetActive(true);
    engine->Step(1.0f / 60.0f);
    EXPECT_EQ(node->GetComponent<Text>()->GetText(), "Nivel ");
}

TEST(PictureSize, ReadsSvgSizesAndViewBoxes) {
    struct Case {
        const char* svg;
        std::optional<Vec2> expected;
    };
    for (const Case& c : std::vector<Case>{
             {R"(<svg width="120" height="40">)", Vec2{120, 40}},
             {R"(<svg xmlns="x" width='12px' height='4px'/>)", Vec2{12, 4}},
             {R"(<svg stroke-width="3" viewBox="0 0 64 32">)", Vec2{64, 32}},
             {R"(<svg width="100%" height="50%" viewBox="0,0,10,20">)", Vec2{10, 20}},
             {R"(<svg width="100%">)", std::nullopt},
             {"no picture", std::nullopt},
         }) {
        std::optional<Vec2> size = ParseSvgSize(c.svg);
        ASSERT_EQ(size.has_value(), c.expected.has_value()) << c.svg;
        if (size) {
            EXPECT_FLOAT_EQ(size->x, c.expected->x) << c.svg;
            EXPECT_FLOAT_EQ(size->y, c.expected->y) << c.svg;
        }
    }
}

TEST(PictureSize, ReadsPngHeaders) {
    Fx::TempDir dir{"png"};
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\x96", 24);
    Fx::WriteText(dir.path / "a.png", png + std::string(13, '\0'));
    Fx::WriteText(dir.path / "b.png", "not a png at all, only text");
    std::optional<Vec2> size = ReadPictureSize(dir.path / "a.png");
    ASSERT_TRUE(size);
    EXPECT_FLOAT_EQ(size->x, 300);
    EXPECT_FLOAT_EQ(size->y, 150);
    EXPECT_FALSE(ReadPictureSize(dir.path / "b.png"));
    EXPECT_FALSE(ReadPictureSize(dir.path / "missing.png"));
}

} // namespace
} // namespace Quenbrook
