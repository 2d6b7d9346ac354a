#include "engine/platform/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "support/EngineFixture.h"

namespace {

using engine::MeshRenderer;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A camera straight above the origin looking down, a red box on the left, a blue sphere and a blue
// box on the right, drawn offscreen; the test reads pixels where each should be.
class RenderTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature)
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
        // llvmpipe's JIT registers its unwind tables under a lock that the sanitizer's slow unwinder
        // (which the leak suppressions need) takes again: softpipe draws the same without a JIT.
        setenv("GALLIUM_DRIVER", "softpipe", 0);
#endif
#endif
        m_Context = engine::platform::OffscreenContext::Create(kWidth, kHeight);
        if (!m_Context) GTEST_SKIP() << "no OpenGL context can be made on this machine";
        m_Renderer = engine::platform::Renderer::Create();
        ASSERT_TRUE(m_Renderer);
        m_Red = MakeMaterial(R"({"m_Color": [1, 0, 0, 1]})");
        m_Blue = MakeMaterial(R"({"m_Color": [0, 0, 1, 1]})");

        engine::SceneObject& eye = GetScene().CreateObject("Camera");
        eye.SetLocalPosition({0, 10, 0});
        // Looking down, with the camera's up towards +Z so that +X stays on the right.
        eye.SetLocalRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
        eye.AddComponent<engine::Camera>();
        GetScene().CreateObject("Sun").SetLocalRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
        GetScene().FindObject("Sun")->AddComponent<engine::Light>();
    }
    void TearDown() override {
        m_Renderer.reset();
        m_Context.reset();
        EngineFixture::TearDown();
    }

    std::unique_ptr<engine::Material> MakeMaterial(const char* json) {
        auto material = std::make_unique<engine::Material>();
        engine::JsonFieldReader::Read(*material, engine::ParseJsonText(json, "test.json"), {}, {"test.json"});
        return material;
    }

    MeshRenderer& Shape(const char* name, MeshRenderer::Primitive primitive, glm::vec3 position, glm::vec3 scale,
                        const engine::Material& material) {
        engine::SceneObject& object = GetScene().CreateObject(name);
        object.SetLocalPosition(position);
        object.SetLocalScale(scale);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetPrimitive(primitive);
        renderer.SetSharedMaterials({&material});
        return renderer;
    }

    // RGBA at a pixel counted from the top left.
    glm::ivec4 Pixel(const std::vector<uint8_t>& pixels, int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    std::vector<uint8_t> Draw() {
        m_Renderer->Render(GetScene(), kWidth, kHeight);
        return engine::platform::Renderer::ReadPixels(kWidth, kHeight);
    }

    std::unique_ptr<engine::platform::OffscreenContext> m_Context;
    std::unique_ptr<engine::platform::Renderer> m_Renderer;
    std::unique_ptr<engine::Material> m_Red;
    std::unique_ptr<engine::Material> m_Blue;
};

TEST_F(RenderTest, ShapesAppearWhereTheCameraSeesThemInTheirColours) {
    Shape("Left Box", MeshRenderer::Primitive::Box, {-3, 0, 0}, {2, 2, 2}, *m_Red);
    Shape("Right Sphere", MeshRenderer::Primitive::Sphere, {3, 0, 0}, {2, 2, 2}, *m_Blue);
    Shape("Far Box", MeshRenderer::Primitive::Box, {3, 0, 2.5f}, {1, 1, 1}, *m_Blue);
    const std::vector<uint8_t> pixels = Draw();
    const engine::Camera& camera = *GetScene().FindObject("Camera")->GetComponent<engine::Camera>();
    auto onScreen = [&](glm::vec3 world) { return camera.WorldToScreenPoint(world, {kWidth, kHeight}); };
    const glm::vec3 leftTop = onScreen({-3, 1, 0});
    const glm::vec3 rightTop = onScreen({3, 1, 0});
    ASSERT_LT(leftTop.x, kWidth / 2) << "+X is to the right";

    const glm::ivec4 left = Pixel(pixels, static_cast<int>(leftTop.x), static_cast<int>(leftTop.y));
    EXPECT_GT(left.r, 100);
    EXPECT_LT(left.g + left.b, 30) << "the lit top of the red box";
    const glm::ivec4 right = Pixel(pixels, static_cast<int>(rightTop.x), static_cast<int>(rightTop.y));
    EXPECT_GT(right.b, 100);
    EXPECT_LT(right.r + right.g, 30) << "the top of the blue sphere";
    const glm::ivec4 centre = Pixel(pixels, kWidth / 2, kHeight / 2);
    const glm::vec4 sky = engine::Camera().GetBackgroundColor();
    EXPECT_NEAR(centre.r, sky.r * 255.0f, 2.0f) << "nothing between them but the background";
    EXPECT_NEAR(centre.b, sky.b * 255.0f, 2.0f);

    // Two boxes and a sphere are one instanced draw per primitive.
    EXPECT_EQ(m_Renderer->GetStats().drawCalls, 2);
    EXPECT_EQ(m_Renderer->GetStats().meshInstances, 3);
}

TEST_F(RenderTest, HiddenRenderersAndObjectsBehindTheFarClipAreNotDrawn) {
    MeshRenderer& box = Shape("Box", MeshRenderer::Primitive::Box, {0, 0, 0}, {4, 4, 4}, *m_Red);
    box.SetEnabled(false);
    Draw();
    EXPECT_EQ(m_Renderer->GetStats().meshInstances, 0);
    box.SetEnabled(true);
    GetScene().FindObject("Camera")->GetComponent<engine::Camera>()->SetFarClip(5.0f);
    const std::vector<uint8_t> pixels = Draw();
    EXPECT_LT(Pixel(pixels, kWidth / 2, kHeight / 2).r, 200) << "the box top is 8 away, past the far clip";
}

TEST_F(RenderTest, TheInterfaceDrawsOnTopWithItsFillsAndGroupOpacity) {
    Shape("Floor", MeshRenderer::Primitive::Box, {0, 0, 0}, {40, 1, 40}, *m_Red);
    engine::SceneObject& canvas = GetScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // A bar across the top quarter, half filled from the left.
    engine::SceneObject& bar = GetScene().CreateObject("Bar", &canvas);
    auto& rect = bar.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0.25f});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({0, 0});
    auto& image = bar.AddComponent<engine::Image>();
    image.SetColor({0, 1, 0, 1});
    image.SetFillMethod(engine::Image::FillMethod::Horizontal);
    image.SetFillAmount(0.5f);
    // Text in the bottom half, white on the red floor.
    engine::SceneObject& text = GetScene().CreateObject("Text", &canvas);
    auto& textRect = text.AddComponent<engine::RectTransform>();
    textRect.SetAnchors({0, 0.5f}, {1, 1});
    textRect.SetSizeDelta({0, 0});
    text.AddComponent<engine::TextLabel>().SetText("<b>HHHH</b>");
    text.GetComponent<engine::TextLabel>()->SetFontSize(600);

    std::vector<uint8_t> pixels = Draw();
    EXPECT_EQ(Pixel(pixels, kWidth / 4, kHeight / 8), glm::ivec4(0, 255, 0, 255)) << "the filled half";
    EXPECT_GT(Pixel(pixels, kWidth * 3 / 4, kHeight / 8).r, 150) << "the floor shows past the fill";
    int whitePixels = 0;
    for (int y = kHeight / 2; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) whitePixels += Pixel(pixels, x, y) == glm::ivec4(255, 255, 255, 255);
    EXPECT_GT(whitePixels, 200) << "the letters";

    canvas.AddComponent<engine::UIGroup>().SetAlpha(0.0f);
    pixels = Draw();
    EXPECT_GT(Pixel(pixels, kWidth / 4, kHeight / 8).r, 150) << "a transparent group hides its canvas";
}

TEST_F(RenderTest, AWorldBurstShowsWhilePlayingAndNotOnceStopped) {
    engine::ParticleSystem& burst = GetScene().CreateObject("Burst").AddComponent<engine::ParticleSystem>();
    // Pixels that are not the background: nothing else is in the scene.
    const glm::ivec4 sky = glm::ivec4(glm::round(engine::Camera().GetBackgroundColor() * 255.0f));
    auto particlePixels = [&] {
        const std::vector<uint8_t> pixels = Draw();
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) count += Pixel(pixels, x, y) != sky;
        return count;
    };
    EXPECT_EQ(particlePixels(), 0);
    burst.Play();
    EXPECT_GT(particlePixels(), 0);
    burst.Stop();
    EXPECT_EQ(particlePixels(), 0);
}

}  // namespace
