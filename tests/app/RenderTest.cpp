/*
 * Draws small scenes into an offscreen OpenGL context and checks the pixels read back, along with
 * the renderer's draw counts. The fixture makes the context, then the pictures on disk, the
 * renderer, two plain materials, a camera looking down and a sun. Tests add shapes or interface
 * objects and call Draw, which renders the scene and returns its RGBA bytes. Where to look comes
 * from the camera's own projection or from the anchors of the interface rectangles. The renderer
 * needs the context for its whole life, so it is made after it and released before it.
 */
#include "engine/platform/Renderer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIGroup.h"
#include "support/EngineFixture.h"
#include "support/SanitizerGl.h"
#include "support/TempFolder.h"

namespace {

using engine::MeshRenderer;

// Several tests use pixel positions worked out from this size, such as the 40 x 40 icon and the
// points sampled in it. Changing it means working those out again.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// A camera straight above the origin looking down, a red box on the left, a blue sphere and a blue
// box on the right, drawn offscreen; the test reads pixels where each should be.
class RenderTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Called before the context is made, so that it is in place when the GL driver starts.
        testsupport::AvoidGlJitUnderSanitizers();
        m_Context = engine::platform::OffscreenContext::Create(kWidth, kHeight);
        // The skip leaves SetUp here, but GoogleTest still calls TearDown, which must cope with a
        // missing renderer and an empty folder path.
        if (!m_Context) GTEST_SKIP() << "no OpenGL context can be made on this machine";
        m_DataFolder = testsupport::MakeTempFolder("render-test");
        WriteQuadrants();
        m_Renderer = engine::platform::Renderer::Create(m_DataFolder);
        ASSERT_TRUE(m_Renderer);
        m_Red = MakeMaterial(R"({"m_Color": [1, 0, 0, 1]})");
        m_Blue = MakeMaterial(R"({"m_Color": [0, 0, 1, 1]})");

        engine::SceneObject& eye = GetScene().CreateObject("Camera");
        // Ten units above the ground, which gives the distances in the tests: the top of a box 4
        // high centred on the origin lies at height 2, so it is 8 away.
        eye.SetLocalPosition({0, 10, 0});
        // Looking down, with the camera's up towards +Z so that +X stays on the right.
        eye.SetLocalRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
        eye.AddComponent<engine::Camera>();
        GetScene().CreateObject("Sun").SetLocalRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));
        GetScene().FindObject("Sun")->AddComponent<engine::Light>();
    }
    void TearDown() override {
        // The renderer must go while the context still exists, because releasing its GL objects
        // needs one.
        m_Renderer.reset();
        m_Context.reset();
        // The path is still empty when SetUp skipped before making the folder.
        if (!m_DataFolder.empty()) std::filesystem::remove_all(m_DataFolder);
        EngineFixture::TearDown();
    }

    // textures/quadrants.png, 8 x 8: red top left, green top right, blue bottom left, white bottom right.
    void WriteQuadrants() {
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                // Each quadrant is 4 x 4 pixels and row 0 is the top one. The four colours all
                // differ, so a picture that is flipped, mirrored or turned fails at least one
                // check.
                const glm::ivec4 color = y < 4 ? (x < 4 ? kRed : kGreen) : (x < 4 ? kBlue : kWhite);
                for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<unsigned char>(color[c]));
            }
        }
        // Creating the nested folder also creates textures/, where the first picture goes.
        std::filesystem::create_directories(m_DataFolder / "textures/ui");
        ASSERT_TRUE(engine::platform::WritePng((m_DataFolder / "textures/quadrants.png").c_str(), 8, 8, rgba));
        // The text icons: a red cell and a green one.
        rgba.clear();
        // Two cells of 8 x 8 side by side, so <sprite=0> is the red one, <sprite=1> the green one,
        // and index 2 lies past the end.
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                const glm::ivec4 color = x < 8 ? kRed : kGreen;
                for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<unsigned char>(color[c]));
            }
        }
        ASSERT_TRUE(engine::platform::WritePng((m_DataFolder / "textures/ui/sprites.png").c_str(), 16, 8, rgba));
    }

    // The quadrants seen from the camera across the middle of a rectangle of pixels.
    void ExpectQuadrants(const std::vector<uint8_t>& pixels, glm::ivec2 min, glm::ivec2 max, const char* what) {
        const glm::ivec2 size = max - min;
        // Samples the middle of each quadrant, away from the edges where filtering could mix
        // colours. For a rectangle from (0, 0) to (40, 40), the bottom left point is (10, 30). The
        // colours are compared exactly, so the surface must be shown at full brightness.
        const auto at = [&](float fx, float fy) {
            return Pixel(pixels, min.x + static_cast<int>(size.x * fx), min.y + static_cast<int>(size.y * fy));
        };
        EXPECT_EQ(at(0.25f, 0.25f), kRed) << what << ": top left";
        EXPECT_EQ(at(0.75f, 0.25f), kGreen) << what << ": top right";
        EXPECT_EQ(at(0.25f, 0.75f), kBlue) << what << ": bottom left";
        EXPECT_EQ(at(0.75f, 0.75f), kWhite) << what << ": bottom right";
    }

    // Where a flat square of `side` centred on `centre` in the ground plane shows on screen.
    std::pair<glm::ivec2, glm::ivec2> OnScreen(glm::vec3 centre, float side) {
        const engine::Camera& camera = *GetScene().FindObject("Camera")->GetComponent<engine::Camera>();
        // The corner at -X and +Z is the top left on screen, since the camera's up points to +Z,
        // and the opposite corner is the bottom right. A side of 4 around (-3, 0.5, 0) gives (-5,
        // 0.5, 2) and (-1, 0.5, -2).
        const glm::vec3 a = camera.WorldToScreenPoint(centre + glm::vec3(-side, 0, side) * 0.5f, {kWidth, kHeight});
        const glm::vec3 b = camera.WorldToScreenPoint(centre + glm::vec3(side, 0, -side) * 0.5f, {kWidth, kHeight});
        return {glm::ivec2(a), glm::ivec2(b)};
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
        // The shape receives the address of the material, so the caller has to keep the material
        // alive for as long as the scene is drawn.
        renderer.SetSharedMaterials({&material});
        return renderer;
    }

    // RGBA at a pixel counted from the top left.
    glm::ivec4 Pixel(const std::vector<uint8_t>& pixels, int x, int y) const {
        // Rows follow one another from the top, with 4 bytes per pixel: (2, 1) starts at byte (1 *
        // 160 + 2) * 4 = 648. There is no range check, so x must stay below kWidth and y below
        // kHeight.
        const size_t at = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }

    std::vector<uint8_t> Draw() {
        // The pixels are read straight after the render, into a new vector, so a test can keep an
        // earlier picture while it draws the next one.
        m_Renderer->Render(GetScene(), kWidth, kHeight);
        return engine::platform::Renderer::ReadPixels(kWidth, kHeight);
    }

    static constexpr glm::ivec4 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
        kWhite{255, 255, 255, 255};

    std::filesystem::path m_DataFolder;
    // Declared before the renderer, so that the default order of destruction would also release
    // the renderer first.
    std::unique_ptr<engine::platform::OffscreenContext> m_Context;
    std::unique_ptr<engine::platform::Renderer> m_Renderer;
    std::unique_ptr<engine::Material> m_Red;
    std::unique_ptr<engine::Material> m_Blue;
};

TEST_F(RenderTest, ShapesAppearWhereTheCameraSeesThemInTheirColours) {
    Shape("Left Box", MeshRenderer::Primitive::Box, {-3, 0, 0}, {2, 2, 2}, *m_Red);
    Shape("Right Sphere", MeshRenderer::Primitive::Sphere, {3, 0, 0}, {2, 2, 2}, *m_Blue);
    // Has the same primitive as the left box but another material. The count of 2 draw calls at
    // the end thus also shows that a different colour does not split a batch.
    Shape("Far Box", MeshRenderer::Primitive::Box, {3, 0, 2.5f}, {1, 1, 1}, *m_Blue);
    const std::vector<uint8_t> pixels = Draw();
    const engine::Camera& camera = *GetScene().FindObject("Camera")->GetComponent<engine::Camera>();
    auto onScreen = [&](glm::vec3 world) { return camera.WorldToScreenPoint(world, {kWidth, kHeight}); };
    // The boxes and the sphere are 2 high and centred at height 0, so their tops, which the camera
    // sees, are at height 1.
    const glm::vec3 leftTop = onScreen({-3, 1, 0});
    const glm::vec3 rightTop = onScreen({3, 1, 0});
    ASSERT_LT(leftTop.x, kWidth / 2) << "+X is to the right";

    const glm::ivec4 left = Pixel(pixels, static_cast<int>(leftTop.x), static_cast<int>(leftTop.y));
    // The light shades the surface, so the checks ask for a clearly dominant channel and not for
    // an exact colour.
    EXPECT_GT(left.r, 100);
    EXPECT_LT(left.g + left.b, 30) << "the lit top of the red box";
    const glm::ivec4 right = Pixel(pixels, static_cast<int>(rightTop.x), static_cast<int>(rightTop.y));
    EXPECT_GT(right.b, 100);
    EXPECT_LT(right.r + right.g, 30) << "the top of the blue sphere";
    const glm::ivec4 centre = Pixel(pixels, kWidth / 2, kHeight / 2);
    // The fixture leaves its camera's background alone, so a newly made camera supplies the colour
    // to expect. The tolerance of 2 allows for rounding to bytes.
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
    // The pixels are not needed here. The call is made for the statistics, which describe the
    // latest render.
    Draw();
    EXPECT_EQ(m_Renderer->GetStats().meshInstances, 0);
    box.SetEnabled(true);
    GetScene().FindObject("Camera")->GetComponent<engine::Camera>()->SetFarClip(5.0f);
    const std::vector<uint8_t> pixels = Draw();
    EXPECT_LT(Pixel(pixels, kWidth / 2, kHeight / 2).r, 200) << "the box top is 8 away, past the far clip";
}

TEST_F(RenderTest, TheInterfaceDrawsOnTopWithItsFillsAndGroupOpacity) {
    // The floor is large enough to fill the view, so a place the interface leaves uncovered shows
    // red.
    Shape("Floor", MeshRenderer::Primitive::Box, {0, 0, 0}, {40, 1, 40}, *m_Red);
    engine::SceneObject& canvas = GetScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    // A bar across the top quarter, half filled from the left.
    engine::SceneObject& bar = GetScene().CreateObject("Bar", &canvas);
    auto& rect = bar.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 0.25f});
    rect.SetPivot({0, 0});
    // With no extra size the rectangle is exactly its anchored area: the full width and the top
    // quarter, 30 of the 120 rows. Half filled, it ends at x = 80, so the check at (40, 15) lies
    // inside and the one at (120, 15) outside.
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
    // Counts pure white in the lower half only, where the text lies. Edge pixels blended with the
    // red floor do not count, so a total above 200 means solid letters.
    int whitePixels = 0;
    for (int y = kHeight / 2; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) whitePixels += Pixel(pixels, x, y) == glm::ivec4(255, 255, 255, 255);
    EXPECT_GT(whitePixels, 200) << "the letters";

    // The group sits on the canvas, so its opacity must reach the bar below it. The pixel that was
    // pure green a moment ago has to show the floor again.
    canvas.AddComponent<engine::UIGroup>().SetAlpha(0.0f);
    pixels = Draw();
    EXPECT_GT(Pixel(pixels, kWidth / 4, kHeight / 8).r, 150) << "a transparent group hides its canvas";
}

TEST_F(RenderTest, AWorldBurstShowsWhilePlayingAndNotOnceStopped) {
    engine::ParticleSystem& burst = GetScene().CreateObject("Burst").AddComponent<engine::ParticleSystem>();
    // Pixels that are not the background: nothing else is in the scene.
    const glm::ivec4 sky = glm::ivec4(glm::round(engine::Camera().GetBackgroundColor() * 255.0f));
    // Draws a new picture on each call, so the result reflects the state of the burst at that
    // moment.
    auto particlePixels = [&] {
        const std::vector<uint8_t> pixels = Draw();
        int count = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) count += Pixel(pixels, x, y) != sky;
        return count;
    };
    EXPECT_EQ(particlePixels(), 0);
    // No time passes between these calls and the draws: particles must be visible as soon as the
    // burst plays and gone as soon as it stops.
    burst.Play();
    EXPECT_GT(particlePixels(), 0);
    burst.Stop();
    EXPECT_EQ(particlePixels(), 0);
}

TEST_F(RenderTest, PicturesShowUprightOnMaterialsAndImagesAndAMissingOneIsLoggedOnce) {
    // The light would shade the picture; a white sun from straight above with no ambient leaves
    // the top face at full brightness.
    auto& sun = *GetScene().FindObject("Sun")->GetComponent<engine::Light>();
    sun.SetColor({1, 1, 1, 1});
    sun.SetIntensity(1.0f);
    sun.SetAmbientColor({0, 0, 0, 1});
    const auto pictured = MakeMaterial(R"({"m_Texture": "textures/quadrants.png"})");
    Shape("Poster", MeshRenderer::Primitive::Plane, {-3, 0, 0}, {4, 1, 4}, *pictured);
    const auto missing = MakeMaterial(R"({"m_Color": [0, 0, 1, 1], "m_Texture": "textures/nowhere.png"})");
    Shape("Blank", MeshRenderer::Primitive::Plane, {3, 0, 0}, {4, 1, 4}, *missing);

    engine::SceneObject& canvas = GetScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& icon = GetScene().CreateObject("Icon", &canvas);
    auto& rect = icon.AddComponent<engine::RectTransform>();
    // The top left corner of the screen, 40 x 40 pixels of the 160 x 120 test screen.
    rect.SetAnchors({0, 0}, {0.25f, 1.0f / 3.0f});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({0, 0});
    auto& image = icon.AddComponent<engine::Image>();
    image.SetSprite("textures/quadrants.png");

    // Starts before the first draw, so that the message about the missing picture is caught when
    // the renderer tries to read it.
    engine::LogCapture log;
    std::vector<uint8_t> pixels = Draw();
    const auto [posterMin, posterMax] = OnScreen({-3, 0.5f, 0}, 4.0f);
    ExpectQuadrants(pixels, posterMin, posterMax, "the plane");
    ExpectQuadrants(pixels, {0, 0}, {40, 40}, "the image");
    const auto [blankMin, blankMax] = OnScreen({3, 0.5f, 0}, 4.0f);
    EXPECT_EQ(Pixel(pixels, (blankMin.x + blankMax.x) / 2, (blankMin.y + blankMax.y) / 2), kBlue)
        << "an unreadable picture leaves the material's colour";

    // A fill cuts the picture rather than squeezing it.
    image.SetFillMethod(engine::Image::FillMethod::Horizontal);
    // Half of 40 pixels leaves the columns up to x = 20. Cut, the picture keeps its left half, red
    // above blue at x = 10. Squeezed, its green half would begin at x = 10 and the first check
    // would fail.
    image.SetFillAmount(0.5f);
    pixels = Draw();
    EXPECT_EQ(Pixel(pixels, 10, 10), kRed);
    EXPECT_EQ(Pixel(pixels, 10, 30), kBlue);
    EXPECT_NE(Pixel(pixels, 30, 10), kGreen);
    // Two draws have been made since the capture began, so a count of 1 shows that the failure is
    // remembered.
    EXPECT_EQ(log.CountContaining("textures/nowhere.png"), 1) << "read and logged once, not every frame";
}

TEST_F(RenderTest, AScreenShowsItsClipsStillInItsOwnLightOnlyWhilePrepared) {
    // A dim sun: the still must show at its own brightness all the same.
    GetScene().FindObject("Sun")->GetComponent<engine::Light>()->SetIntensity(0.1f);
    const auto dark = MakeMaterial(R"({"m_Color": [0.1, 0.1, 0.1, 1]})");
    MeshRenderer& screen = Shape("Screen", MeshRenderer::Primitive::Plane, {0, 0, 0}, {6, 1, 6}, *dark);
    auto& player = screen.GetSceneObject().AddComponent<engine::VideoPlayer>();
    player.SetClip("textures/quadrants.png");
    const auto [min, max] = OnScreen({0, 0.5f, 0}, 6.0f);
    // A quarter of the way in from the corner is the middle of the top left quadrant, where the
    // still is pure red. Red below 60 therefore means the dark material shows instead.
    const glm::ivec2 middleOfTopLeft = min + (max - min) / 4;

    EXPECT_LT(Pixel(Draw(), middleOfTopLeft.x, middleOfTopLeft.y).r, 60) << "stopped: the dark screen";
    // Paused after starting, the clip must stay on screen. The exact colours expected next also
    // prove that the weak sun does not dim it.
    player.Prepare();
    player.Play();
    player.Pause();
    ExpectQuadrants(Draw(), min, max, "a paused clip");
    // Stopping must take the still away and bring back the material, with the clip still set on
    // the player.
    player.Stop();
    EXPECT_LT(Pixel(Draw(), middleOfTopLeft.x, middleOfTopLeft.y).r, 60) << "stopped again";
}

TEST_F(RenderTest, TextIconsAreCellsOfTheIconPicture) {
    engine::SceneObject& canvas = GetScene().CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& text = GetScene().CreateObject("Text", &canvas);
    auto& rect = text.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& label = text.AddComponent<engine::TextLabel>();
    label.SetFontSize(900);
    // Counts exact matches in a newly drawn picture, so both colours can be checked after each
    // change of text. Blended pixels at the icon's edge are left out.
    auto count = [&](const glm::ivec4& color) {
        const std::vector<uint8_t> pixels = Draw();
        int found = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) found += Pixel(pixels, x, y) == color;
        return found;
    };
    label.SetText("<sprite=1>");
    EXPECT_GT(count(kGreen), 100);
    // A single red pixel would mean that the neighbouring cell shows through.
    EXPECT_EQ(count(kRed), 0);
    label.SetText("<sprite=0>");
    EXPECT_GT(count(kRed), 100);
    // The picture holds two cells, so index 2 must draw nothing and must not wrap round to the
    // first cell or stretch the last one.
    label.SetText("<sprite=2>");
    EXPECT_EQ(count(kRed) + count(kGreen), 0) << "past the row: nothing";
}

}  // namespace
