/*
 * Checks how the analytics log treats its file on disk when a line was cut short, either by an
 * earlier run or by a write that fails midway. Each test points the static log at a file in its
 * own temporary folder, writes events, and compares the file byte for byte with lines built by the
 * log's own formatter.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/services/AnalyticsLog.h"
#include "support/EngineFixture.h"
#include "support/FaultInjection.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

using game::AnalyticsLog;

std::string ReadFile(const fs::path& path) {
    // Binary mode keeps line ends as they are on disk, so comparisons are exact. A file that
    // cannot be opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AnalyticsLogTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        m_Dir = testsupport::MakeTempFolder("analytics-log-test");
        file = m_Dir / "analytics.jsonl";
    }
    void TearDown() override {
        AnalyticsLog::Reset();
        fs::remove_all(m_Dir);
        EngineFixture::TearDown();
    }

    static std::string Line(const char* event) { return AnalyticsLog::FormatLine("Test", event, {}) + "\n"; }

    fs::path m_Dir;
    fs::path file;
};

TEST_F(AnalyticsLogTest, AHalfLineLeftByAnEarlierRunIsCutSoTheNextLineStartsCleanly) {
    const std::string whole = Line("FIRST");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // SetFile opens the file. The fragment is 22 bytes long, the number expected in the message
    // below.
    std::ofstream(file, std::ios::binary) << whole << R"({"service":"Test","eve)";

    engine::LogCapture log;
    AnalyticsLog::SetFile(file);
    AnalyticsLog::Write("Test", "SECOND", {});
    EXPECT_EQ(ReadFile(file), whole + Line("SECOND"));
    EXPECT_EQ(log.CountContaining("Cut a half-written line (22 bytes)"), 1);
}

TEST_F(AnalyticsLogTest, AWriteThatFailsLeavesNoHalfLineIsReportedOnceAndLaterLinesComeBack) {
    AnalyticsLog::SetFile(file);
    AnalyticsLog::Write("Test", "BEFORE", {});
    const std::string before = ReadFile(file);
    const std::string longLine(3000, 'x');

    // The size limit applies to a whole process, so it is set in a child to spare the test runner.
    // The child reports through its exit code.
    const int code = testsupport::ExitCodeInChild([&] {
        engine::LogCapture log;
        // Room for part of the next line only, as on a disk that fills up.
        testsupport::LimitFileSize(before.size() + 100);
        AnalyticsLog::Write("Test", "LOST", {{"text", longLine}});
        // The second failure checks that the error is not reported again.
        AnalyticsLog::Write("Test", "LOST", {{"text", longLine}});
        if (ReadFile(file) != before) return 1;
        if (log.CountContaining("Cannot write the analytics file") != 1) return 2;
        testsupport::LiftFileSizeLimit();
        AnalyticsLog::Write("Test", "AFTER", {});
        if (log.CountContaining("works again") != 1) return 3;
        return 0;
    });
    EXPECT_EQ(code, 0) << "1 a half line stayed, 2 not reported exactly once, 3 no recovery";
    // Both lost lines stay lost: they are not written later, when there is room again.
    EXPECT_EQ(ReadFile(file), before + Line("AFTER"));
}

}  // namespace
