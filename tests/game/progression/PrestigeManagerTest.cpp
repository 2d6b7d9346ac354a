#include "game/progression/PrestigeManager.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/data/RecordLibrary.h"
#include "engine/data/SceneFile.h"
#include "engine/data/TemplateLibrary.h"
#include "game/GameComponents.h"
#include "game/core/SaveManager.h"
#include "support/GameFixture.h"

namespace {

using game::PrestigeManager;

// The game scene as authored in data/, over a memory store.
class AuthoredPrestigeTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::LoadSceneFile(std::filesystem::path(CINEMA_DATA_DIR) / "scenes" / "1.json", GetScene(),
                              m_Libraries.templates);
    }

    game::GameLibraries m_Libraries{CINEMA_DATA_DIR};
};

TEST_F(AuthoredPrestigeTest, EveryLevelTheSaveAllowsHasARecordWithItsTitleKey) {
    const PrestigeManager& prestige = *PrestigeManager::Instance();
    const int levels = game::SaveManager::Instance()->GetPrestigeCount();
    ASSERT_GE(prestige.GetPrestigeDataCount(), levels) << "the income multiplier reads the record of every level";

    for (int level = 0; level < prestige.GetPrestigeDataCount(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const game::PrestigeData* data = prestige.GetPrestigeData(level);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->m_Title, "PRESTIGE_TITLE_" + std::to_string(level));
        EXPECT_FLOAT_EQ(prestige.GetPrestigeMultiplier(level), data->m_Multiplier);
        EXPECT_GT(data->m_Multiplier, 0.0f) << "income is never wiped out";
    }
}

}  // namespace
