// The summary is read by tools as JSON: whatever the input did to the level, it must parse.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>

#include "play/PlayScenarioFixture.h"

namespace skew::test {
namespace {

// A box lying on a platform, so that the run is not won at once, and one waiting in the container.
const std::string kLevel = "28 0 8 200 20 0 1 0 6 0 1 -5 -10 0";

// Whether a strict JSON reader (no NaN, no Infinity) takes the text; the reason when it does not.
std::string JsonProblem(const ScratchDir& scratch, const std::string& text) {
    const auto file = scratch / "summary.json";
    std::ofstream(file, std::ios::binary) << text;
    const std::string command =
        "python3 -c 'import json,sys\n"
        "def refuse(c): raise ValueError(\"not JSON: \" + c)\n"
        "json.load(open(sys.argv[1]), parse_constant=refuse)' " +
        file.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "cannot run python3";
    std::string output;
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    return pclose(pipe) == 0 ? "" : output;
}

using SummaryJson = PlayScenario;

// A scripted drag to the largest float made the held block's position NaN, and the summary printed
// "x":-nan. The pointer is kept within reach, so every block stays finite.
TEST_F(SummaryJson, AFarDragKeepsEveryBlockFiniteAndTheSummaryParses) {
    for (const char* far : {"3.4e38 3.4e38", "-3.4e38 3.4e38", "1e30 -1e30", "3.4e38 0"}) {
        SCOPED_TRACE(far);
        Play(kLevel, "5 down " + std::to_string(kWaitingShape.x) + " " + std::to_string(kWaitingShape.y) +
                         "\n10 move 0 1\n12 move " + far + "\n20 move " + far + "\n");
        Frames(30);
        for (GameObject* block : Blocks()) {
            EXPECT_TRUE(std::isfinite(block->Position().x) && std::isfinite(block->Position().y))
                << block->Name();
        }
        const std::string summary = application->SummaryJson();
        EXPECT_EQ(JsonProblem(scratch, summary), "") << summary;
        EXPECT_EQ(summary.find("nan"), std::string::npos) << summary;
        EXPECT_EQ(summary.find("inf"), std::string::npos) << summary;
        application.reset();
    }
}

// Should a number still go wrong somewhere, the summary writes it as null rather than break the text.
TEST_F(SummaryJson, NonFiniteNumbersAreWrittenAsNull) {
    Play(kLevel);
    Frames(2);
    GameObject* box = Block(1);
    ASSERT_TRUE(box);
    box->SetPosition({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0});
    const std::string summary = application->SummaryJson();
    EXPECT_NE(summary.find("\"id\":1,\"x\":null,\"y\":null,"), std::string::npos) << summary;
    EXPECT_EQ(JsonProblem(scratch, summary), "") << summary;
}

}  // namespace
}  // namespace skew::test
