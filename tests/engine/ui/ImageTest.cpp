/*
 * Checks that an image takes its fill settings from authored JSON and that its fill amount stays
 * between 0 and 1, whether it is authored or set at run time. Each test reads JSON into a
 * prototype, instantiates it in the fixture's scene and queries the resulting component.
 */
#include "engine/ui/Image.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonFile.h"
#include "support/EngineFixture.h"

namespace {

using engine::Image;

class ImageTest : public testsupport::EngineFixture {
protected:
    // An image with the given authored settings, created (and awoken) in the scene.
    Image& Create(const char* settings) {
        // The prototype dies when this function returns. The reference handed back belongs to the
        // scene's instance, so it holds only as long as that object does.
        auto prototype = engine::SceneObject::CreatePrototype("Gauge");
        auto& authored = prototype->AddComponent<Image>();
        engine::JsonFieldReader::Read(authored, engine::ParseJsonText(settings, "test.json"), {}, {"test.json"});
        return *GetScene().Instantiate(*prototype).GetComponent<Image>();
    }
};

TEST_F(ImageTest, AGaugeIsAuthoredWithItsFill) {
    const Image& timer = Create(R"({"m_Sprite": "textures/ui/ring.png", "m_Color": [0, 1, 0, 0.5],
        "m_FillMethod": 3, "m_FillOrigin": 2, "m_FillClockwise": false, "m_FillAmount": 0.25})");
    EXPECT_EQ(timer.GetSprite(), "textures/ui/ring.png");
    EXPECT_EQ(timer.GetAlpha(), 0.5f);
    EXPECT_EQ(timer.GetFillMethod(), Image::FillMethod::Radial);
    EXPECT_EQ(timer.GetFillOrigin(), 2);
    EXPECT_FALSE(timer.IsFillClockwise());
    EXPECT_EQ(timer.GetFillAmount(), 0.25f);
    EXPECT_EQ(Create("{}").GetFillAmount(), 1.0f) << "whole until told otherwise";
}

TEST_F(ImageTest, TheFillStaysBetweenEmptyAndFull) {
    struct Case {
        float amount;
        float fill;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    Image& bar = Create(R"({"m_FillMethod": 1})");
    // NaN needs its own row because it compares false with both bounds, so a plain clamp could let
    // it through; it has to read as empty. The infinities go to the nearer end like any other
    // number out of range.
    for (const Case c : {Case{0.4f, 0.4f}, Case{-0.2f, 0.0f}, Case{1.5f, 1.0f}, Case{infinity, 1.0f},
                         Case{-infinity, 0.0f}, Case{nan, 0.0f}}) {
        SCOPED_TRACE(c.amount);
        bar.SetFillAmount(c.amount);
        EXPECT_EQ(bar.GetFillAmount(), c.fill);
    }
    EXPECT_EQ(Create(R"({"m_FillAmount": 3})").GetFillAmount(), 1.0f) << "authored out of range";
}

}  // namespace
