// The runner's venue queries and node lookups on scene 1: what they answer, and how a bad line says
// what is wrong.
#include <string>

#include <gtest/gtest.h>

#include "support/ScriptFixture.h"

namespace {

class VenueScriptCommandsTest : public testsupport::ScriptFixture {};

TEST_F(VenueScriptCommandsTest, QueriesAnswerOnTheLaunchedComplex) {
    // The anchor is asked for with its parent's name, because `Anchor` alone fits several nodes;
    // the exit's line is found by its bare name.
    EXPECT_EQ(Run("launch\nframes 1\nprint parking total\nprint parking overflow\nprint collectors\n"
                  "print line TicketOffice 0\nprint spots Food&Drinks 1\nprint served Parking 0\n"
                  "print node \"Parking Place 1/Anchor\" next\nprint node \"Line Exit\" capacity\n"
                  "print event ON_UPGRADE LEVEL\n"),
              0)
        << output;
    // One answer per query, in the script's order. The last, `absent`, is an answer like the
    // others and not an error: the script still ends with 0.
    EXPECT_EQ(output, "2\n0\n0\n1\n1\n0\nOut\n1\nabsent\n");
}

TEST_F(VenueScriptCommandsTest, BadVenueLinesNameWhatIsWrong) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case c : {
             // The message breaks off after the first path and its comma, since the runner goes on
             // to list the other nodes of that name.
             Case{"launch\nprint node Anchor count\n",
                  "line 2: the node name 'Anchor' is ambiguous: Zones/Parking/Parking Place 1/Anchor, "},
             Case{"launch\nprint node \"Line Exit\" passrate\n", "line 2: the node 'Line Exit' is not a queue node\n"},
             Case{"launch\nprint parking spaces\n", "line 2: usage: parking busy|total|overflow\n"},
             Case{"launch\nprint line Parking 0\n", "line 2: zone Parking 0 is not a ticket office\n"},
             Case{"launch\nprint spots Food&Drinks 2\n", "line 2: there is no zone Food&Drinks 2\n"},
             Case{"print served Parking 0\n", "line 1: there are no zones before launch\n"},
         }) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        // Compares only as much of the output as the expected text is long, which the unfinished
        // list of the first case needs.
        EXPECT_EQ(output.substr(0, std::string(c.message).size()), c.message) << output;
    }
}

}  // namespace
