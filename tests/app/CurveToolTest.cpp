/*
 * Runs the curve tool inside the test process: words go through the real command line parser, then
 * into the tool, with its two streams captured as strings. Run leaves the table in `output` and
 * the messages in `errors`, and Cells splits the table so that single values can be checked. The
 * tests cover example records, the text form of numbers, the options and unreadable files. Files
 * are written to a folder of the test's own, removed when the test object is destroyed.
 */
#include "app/CurveTool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/economy/ExponentialCurveData.h"
#include "support/CommandLineWords.h"

namespace {

const std::string kExamples = std::string(CINEMA_DATA_DIR) + "/records/curves/examples/";
// The order of the columns matters to the tests that index cells: 1 is the value and 4 the bonus.
const std::string kHeader = "level\tvalue\tlimit_low\tlimit_high\tbonus\tstep_level\tnew_step\n";

// Call Run, or fill `output` directly, before Cells: it splits whatever text is there.
class CurveToolTest : public testing::Test {
protected:
    ~CurveToolTest() override {
        std::error_code ignored;
        // The form with an error code does not throw, which a destructor must not do. A test that
        // wrote no file has no folder, and that is no error here.
        std::filesystem::remove_all(m_Root, ignored);
    }

    // Writes a record file in a throwaway folder and gives its path.
    std::string Write(const std::string& fileName, const std::string& text) {
        // The folder is made on the first write and simply found again by later ones.
        std::filesystem::create_directories(m_Root);
        const std::filesystem::path file = m_Root / fileName;
        std::ofstream(file) << text;
        return file.string();
    }

    // `arguments` are the words after `cinema curve`.
    int Run(std::vector<std::string> arguments) {
        // The parser expects the command word first, so callers can pass just the words that
        // follow it.
        arguments.insert(arguments.begin(), "curve");
        std::ostringstream out;
        std::ostringstream err;
        const int code = app::RunCurveTool(testsupport::ParseLine(arguments).curve, out, err);
        // Both texts are replaced on each run, so nothing of an earlier run can satisfy a later
        // check.
        output = out.str();
        errors = err.str();
        return code;
    }

    // Row 0 is the header, so level n of a table that starts at 0 is in row n + 1.
    std::vector<std::vector<std::string>> Cells() const {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> cells;
            std::istringstream fields(line);
            for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
            rows.push_back(cells);
        }
        return rows;
    }

    std::string output;
    std::string errors;

private:
    static std::filesystem::path MakeRoot() {
        static std::atomic<int> counter{0};
        // The process id keeps test programs running at the same time apart, and the counter
        // separates the tests within one process.
        return std::filesystem::temp_directory_path() /
               ("cinema-curve-tool-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }
    std::filesystem::path m_Root = MakeRoot();
};

// --- The example records ---

TEST_F(CurveToolTest, PrintsTheSteppedExampleLevelByLevel) {
    ASSERT_EQ(Run({kExamples + "stepped_linear.json", "--to", "12"}), 0) << errors;
    // A range includes limit_low and excludes limit_high: level 3 is still in 2 to 4, and level 4
    // opens 4 to 6. new_step is 1 only on the first level of a step after the initial one, so
    // level 0 shows 0.
    EXPECT_EQ(output, kHeader +
                          "0\t1\t0\t2\t2\t0\t0\n"
                          "1\t2\t0\t2\t2\t0\t0\n"
                          "2\t6\t2\t4\t3\t1\t1\n"
                          "3\t8\t2\t4\t3\t1\t0\n"
                          "4\t30\t4\t6\t2\t2\t1\n"
                          "5\t36\t4\t6\t2\t2\t0\n"
                          "6\t120\t6\t8\t2\t3\t1\n"
                          "7\t144\t6\t8\t2\t3\t0\n"
                          "8\t240\t8\t10\t2\t4\t1\n"
                          "9\t288\t8\t10\t2\t4\t0\n"
                          "10\t480\t10\t12\t2\t5\t1\n"
                          "11\t576\t10\t12\t2\t5\t0\n"
                          "12\t960\t12\t14\t2\t6\t1\n");
    EXPECT_EQ(errors, "");
}

TEST_F(CurveToolTest, PrintsTheSingleStepExampleOverTheDefaultLevels) {
    ASSERT_EQ(Run({kExamples + "single_step_linear.json"}), 0) << errors;
    const auto rows = Cells();
    ASSERT_EQ(rows.size(), 1u + 21u);  // the header, then levels 0 to 20
    EXPECT_EQ(rows[1], (std::vector<std::string>{"0", "1", "0", "3", "2", "0", "0"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"3", "4", "3", "6", "2", "1", "1"}));
    EXPECT_EQ(rows[6], (std::vector<std::string>{"5", "12", "3", "6", "2", "1", "0"}));
    // The value drops as a step begins: level 5 folds back to level 2, 3 × 2 × 2^1 = 12, while
    // level 6 folds back to level 0, 1 × 2 × 2^2 = 8.
    EXPECT_EQ(rows[7], (std::vector<std::string>{"6", "8", "6", "9", "2", "2", "1"}));
    // Six folds back to level 2: 3 × 2 × 2^6.
    EXPECT_EQ(rows[21], (std::vector<std::string>{"20", "384", "18", "21", "2", "6", "0"}));
}

// --- Number text ---

TEST_F(CurveToolTest, NumbersAreTheShortestTextThatReadsBackTheSameValue) {
    // Built in code with fractions that binary cannot hold exactly, such as 0.1 and 1.1, since
    // rounding shows only on those.
    game::ExponentialCurveData curve;
    curve.m_Base = 0.1f;
    curve.m_RateGrowth = 1.5f;
    curve.m_StepCurves = {{2, 1.1f}, {4, 2.5f}};
    std::ostringstream out;
    app::PrintCurveTable(curve, 0, 9, out);
    // The printer is called directly, without Run, so its text is handed to Cells by hand.
    output = out.str();

    const auto rows = Cells();
    ASSERT_EQ(rows.size(), 11u);
    // 0.1f × 1.5f widened to double: the value the game uses, so that is what prints, not "0.15".
    EXPECT_EQ(rows[2][1], "0.15000000596046448");
    // Widened to double first, it would print as 1.100000023841858.
    EXPECT_EQ(rows[2][4], "1.1");  // a float prints as a float
    EXPECT_EQ(rows[6][4], "2.5");
    for (int level = 0; level <= 9; ++level) {
        const std::vector<std::string>& cells = rows[static_cast<size_t>(level) + 1];
        // Compared for equality, with no tolerance: the text must lead back to the very same
        // value. The bonus is read back with strtof because it is a float.
        EXPECT_EQ(std::strtod(cells[1].c_str(), nullptr), curve.GetValue(level)) << cells[1];
        EXPECT_EQ(std::strtof(cells[4].c_str(), nullptr), curve.GetCurrentBonus(level)) << cells[4];
    }
}

TEST_F(CurveToolTest, ACurveWithoutStepsHasNoStepColumns) {
    const std::string file = Write("flat.json", R"({"type": "LinearCurveData", "m_Base": 2.5, "m_AddValue": 0.5})");
    ASSERT_EQ(Run({file, "--from", "3", "--to", "4"}), 0) << errors;
    // Level 3 is 2.5 + 3 × 0.5 = 4 and level 4 is 4.5. The limits stay at 0 and 1, and dashes keep
    // the seven columns in place where there is no step to describe.
    EXPECT_EQ(output, kHeader + "3\t4\t0\t1\t-\t-\t-\n4\t4.5\t0\t1\t-\t-\t-\n");
}

// --- Command line ---

TEST_F(CurveToolTest, ReadsItsOptionsAndRefusesBadOnes) {
    const app::CurveToolOptions options = testsupport::ParseLine({"curve", "a.json", "--from", "5", "--to", "7"}).curve;
    EXPECT_EQ(options.file, "a.json");
    EXPECT_EQ(options.from, 5);
    EXPECT_EQ(options.to, 7);
    // The file may follow the options, and without --from the table starts at level 0.
    const app::CurveToolOptions defaults = testsupport::ParseLine({"curve", "--to", "3", "a.json"}).curve;
    EXPECT_EQ(defaults.from, 0);
    EXPECT_EQ(defaults.to, 3);

    struct Case {
        std::vector<std::string> words;
        const char* reason;
    };
    // 99999999999 does not fit a 32-bit int and must be refused, not wrapped to some other level.
    // The two ends are also checked against each other, after each has been read as a valid level.
    const Case cases[] = {
        {{}, "curve needs FILE"},
        {{"a.json", "b.json"}, "curve takes one FILE, not also 'b.json'"},
        {{"a.json", "--from"}, "--from needs a value"},
        {{"a.json", "--from", "x"}, "--from needs a level (a whole number of 0 or more), not 'x'"},
        {{"a.json", "--to", "-1"}, "--to needs a level (a whole number of 0 or more), not '-1'"},
        {{"a.json", "--to", "3.5"}, "--to needs a level (a whole number of 0 or more), not '3.5'"},
        {{"a.json", "--to", "99999999999"}, "--to needs a level (a whole number of 0 or more), not '99999999999'"},
        {{"a.json", "--from", "5", "--to", "4"}, "--from 5 is above --to 4"},
        {{"a.json", "--to", "4", "--to", "5"}, "--to is given twice"},
        {{"a.json", "--step", "2"}, "curve does not know '--step'"},
    };
    // Taken by value, because the command word is inserted into the words and the table is const.
    for (Case c : cases) {
        c.words.insert(c.words.begin(), "curve");
        EXPECT_EQ(testsupport::RefusalOf(c.words), c.reason) << testing::PrintToString(c.words);
    }
}

TEST_F(CurveToolTest, ABadFileExitsWithTwoAndTheReason) {
    struct Case {
        std::string file;
        std::string reason;
    };
    // The files are written while this table is built, so they are all there before the first run.
    // In the unsorted record the path names index 1, the second step, because its level 2 comes
    // after 4. The last path is never written.
    const std::vector<Case> cases = {
        {Write("broken.json", R"({"type": "LinearCurveData", )"), "malformed JSON"},
        {Write("prestige.json", R"({"type": "PrestigeData", "m_Price": 10})"),
         "is a PrestigeData record, expected CurveData"},
        {Write("typo.json", R"({"type": "LinearCurveData", "m_Bass": 1})"), "/m_Bass: unknown field 'm_Bass'"},
        {Write("unsorted.json", R"({"type": "LinearCurveData", "m_StepCurves": [{"m_StepLevel": 4},
             {"m_StepLevel": 2}]})"),
         "/m_StepCurves/1/m_StepLevel: step levels must strictly increase"},
        {Write("curve.txt", R"({"type": "LinearCurveData"})"), "a curve record is a .json file"},
        {"/nonexistent/curve.json", "no such file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run({c.file}), 2) << c.file;
        // A refused record must leave no partial table on the output stream.
        EXPECT_EQ(output, "") << c.file;
        // A match at position 0 means the message starts with the program's name and the file as
        // it was given.
        EXPECT_EQ(errors.rfind("cinema: " + c.file, 0), 0u) << errors;
        EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
        // The first line break is also the last character, so the message is exactly one line.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    }
}

}  // namespace
