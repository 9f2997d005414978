// The table tool as the build and the authors run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/AppConfig.h"
#include "support/TempDir.h"
#include "table/CDataTable.h"

namespace {

// The paths are joined to the macros as adjacent literals, so the build has to define each macro
// as a quoted string.
const std::string kTool = WORDLOOM_BIN_DIR "/wordloom_tables";
const std::string kData = WORDLOOM_TEST_DATA_DIR "/table/";
const std::string kSettings = WORDLOOM_RESOURCE_DIR "/settings.json";

// The status is the exit code, or -1 when the pipe could not be opened or the process did not exit
// normally. No test expects -1, so both cases fail the status checks.
struct ToolRun {
    int status;
    std::string output;
};

// Runs the tool with standard error folded into the output.
ToolRun runTool(const std::string& arguments) {
    // The shell splits this line at spaces and nothing is quoted, so no path handed to the tool
    // may contain one.
    const std::string command = kTool + " " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (pipe == nullptr) {
        return run;
    }
    char buffer[4096];
    // Reads to the end of the output before closing the pipe; closing early could end a tool that
    // is still writing. Only the bytes got are appended, since the buffer has no terminator.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.output.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class TableTool : public ::testing::Test {
protected:
    testsupport::TempDir temp_{"tabletool"};
    // Initialised from temp_, so it must stay declared after it. Each test gets its own fixture
    // and with it its own folder.
    const std::filesystem::path dir_ = temp_.path();
};

}  // namespace

TEST_F(TableTool, CheckNamesFileLineAndColumnOfEveryProblem) {
    const std::string bad = kData + "bad.tsv";
    const ToolRun run = runTool("check " + bad);
    EXPECT_EQ(run.status, 1);
    const std::string expected = bad + ":8:2: \"12x\" is not a 32-bit integer\n" + bad +
                                 ":8:3: \"1.5.2\" is not a number\n" + bad +
                                 ":8:4: \"9223372036854775808\" is not a 64-bit integer\n" + bad +
                                 ":8:5: \"../up.txt\" is not a file name below dynamic/tables/\n" +
                                 bad + ":9:7: the line has 7 cells; the table has 6 columns\n" +
                                 bad + ":9:2: \"0x1FFFFFFFF\" is not a 32-bit integer\n" + bad +
                                 ":11:1: duplicate id 1 (first at line 5)\n" + bad +
                                 ":12:1: duplicate id 2 (first at line 8)\n";
    EXPECT_EQ(run.output, expected);
}

TEST_F(TableTool, CheckRejectsBadHeaders) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"badtype.tsv", ":1:2: unknown column type \"strng\""},
        {"notint.tsv", ":1:1: column 1 holds the row id and must be of type \"int\""},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool("check " + kData + c.file);
        EXPECT_EQ(run.status, 1) << c.file;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
    // The temporary stream closes at the end of this statement, so both lines are on disk before
    // the tool runs.
    std::ofstream(dir_ / "short.tsv") << "int\n-\n";
    const ToolRun shortRun = runTool("check " + (dir_ / "short.tsv").string());
    EXPECT_EQ(shortRun.status, 1);
    EXPECT_NE(shortRun.output.find("four header lines"), std::string::npos);
    EXPECT_EQ(runTool("check " + kData + "good.tsv").status, 0);
    // An unknown command exits with 2, which keeps misuse apart from a bad table's 1.
    EXPECT_EQ(runTool("frobnicate").status, 2);
}

// The deciphered content of a compiled table file.
std::string plainOf(const std::filesystem::path& table) {
    // ASSERT macros need a void function, so the checks here are EXPECTs: after a failure the
    // helper carries on and returns whatever plain holds.
    const std::string fileText = testsupport::readFile(table.string());
    EXPECT_EQ(fileText.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_TRUE(AppConfig::loadSettings(kSettings));
    std::string plain;
    EXPECT_TRUE(CDataTable::DecipherFileText(fileText, plain));
    return plain;
}

TEST_F(TableTool, CompileWritesTheBinaryFormOrOnRequestTheTextAndTheGameReadsBoth) {
    const std::string source = kData + "good.tsv";
    const struct {
        // A non-empty option ends with a space because "--settings" is appended right behind it.
        const char* option;
        bool binary;
        std::string deciphered;
    } cases[] = {
        {"", true, "int\tstring\tfloat\n-\n-\n-\n1\tone\t0.5\n2\t\t0\n3\tthree\t0\n"},
        {"--text ", false, testsupport::readFile(source)},
    };
    for (const auto& c : cases) {
        // The test never creates "out", so the compile has to. Both cases use the same path, so
        // the second also proves that an existing table is replaced.
        const std::filesystem::path table = dir_ / "out" / "good.txt";
        const ToolRun compile = runTool(std::string("compile ") + c.option + "--settings " +
                                        kSettings + " " + source + " " + table.string());
        ASSERT_EQ(compile.status, 0) << compile.output;
        const ToolRun decipher = runTool("decipher --settings " + kSettings + " " + table.string());
        EXPECT_EQ(decipher.status, 0);
        EXPECT_EQ(decipher.output, c.deciphered) << c.option;

        // Deciphers again through the game's own code, so the tool's decipher command is not the
        // only witness to what was written.
        const std::string plain = plainOf(table);
        EXPECT_EQ(CDataTable::IsBinaryForm(plain.data(), plain.data() + plain.size()), c.binary);
        CDataTable loaded("good.txt", nullptr);
        ASSERT_TRUE(loaded.InitFromMemory(plain.data(), static_cast<int>(plain.size())));
        EXPECT_EQ(loaded.GetRowCount(), 3);
        // Rows are looked up by id and cells by index from zero: id 1, cell 2 is the float 0.5.
        EXPECT_FLOAT_EQ(loaded.GetlineById(1)[2].fValue, 0.5f);
        EXPECT_STREQ(loaded.GetlineById(3)[1].pString, "three");
        // STREQ tells a null pointer from "", so an empty string cell must load as a real empty
        // string.
        EXPECT_STREQ(loaded.GetlineById(2)[1].pString, "");
    }
}

TEST_F(TableTool, TablesWithoutABinaryFormCompileToText) {
    // No --text is passed here: the column type alone must make the compile fall back to text,
    // which then matches the source byte for byte.
    for (const char* type : {"longlong", "sub"}) {
        const std::filesystem::path source = dir_ / "wide.tsv";
        std::ofstream(source) << "int\t" << type << "\n-\n-\n-\n1\t\n";
        const std::filesystem::path table = dir_ / "wide.txt";
        const ToolRun compile = runTool("compile --settings " + kSettings + " " + source.string() +
                                        " " + table.string());
        ASSERT_EQ(compile.status, 0) << compile.output;
        const std::string plain = plainOf(table);
        EXPECT_EQ(plain, testsupport::readFile(source.string())) << type;
    }
}

TEST_F(TableTool, CompileWritesNothingForABadSource) {
    const std::filesystem::path table = dir_ / "bad.txt";
    const ToolRun run =
        runTool("compile --settings " + kSettings + " " + kData + "bad.tsv " + table.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(std::filesystem::exists(table));
    // none.json is never created while good.tsv passes the check, so only the missing settings can
    // cause this failure.
    const ToolRun noKey = runTool("compile --settings " + (dir_ / "none.json").string() + " " +
                                  kData + "good.tsv " + table.string());
    EXPECT_EQ(noKey.status, 1);
    EXPECT_FALSE(std::filesystem::exists(table));
}

TEST_F(TableTool, DecipherRefusesWhatIsNotATableFile) {
    // Four valid header lines, but in plain text: letters such as "t" are not the hex digits a
    // compiled table consists of.
    std::ofstream(dir_ / "plain.txt") << "int\n-\n-\n-\n";
    const ToolRun run =
        runTool("decipher --settings " + kSettings + " " + (dir_ / "plain.txt").string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("not an enciphered table"), std::string::npos);
}

TEST_F(TableTool, EveryShippedSourcePassesTheCheck) {
    std::string sources;
    for (const auto& entry :
         std::filesystem::directory_iterator(WORDLOOM_TEST_DATA_DIR "/../../Resources/tables")) {
        // Each path brings its own leading space, which is why "check" below has none. Every entry
        // of the folder is passed, whatever its extension, in one run.
        sources += " " + entry.path().string();
    }
    const ToolRun run = runTool("check" + sources);
    EXPECT_EQ(run.status, 0) << run.output;
}
