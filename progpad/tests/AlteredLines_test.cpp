// The marks of lines whose undo the editor could not follow: a synced run
// stops before them (a piece where the load split lines, a replaced
// character where it only replaced characters), and a save refuses them
// where they may hold pieces. An empty line holds nothing to send.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AlteredLines.h"

namespace {

const std::string kPiece0(511, 'a'), kPiece1 = "X1.5";

TEST(AlteredLines, LinesAnUndoPutBackUnfollowedAreMarkedUnknown)
{
    const std::string split = "G00\r\n" + kPiece0 + "\r\n" + kPiece1 + "\r\n\r\nM30\r\n";  // 1, 2 pieces; 3 empty
    const std::string replaced = "G00\r\nG01 (O)\r\n\r\nM30\r\n";                        // O at 1:5 replaced
    const struct {
        const char* name;
        bool pieces;  // the load split line 1 (else it replaced a character of line 1)
        std::function<void(CAlteredLines&)> lost;
        std::vector<int> stops;  // the lines 0..4 a synced run stops before
        int unclear;             // the line a save refuses; -1: it saves
    } cases[] = {
        {"as loaded, pieces", true, [](CAlteredLines&) {}, {1, 2}, -1},
        {"the user's line put back", true, [](CAlteredLines& a) { a.MarkUnknown(0, 0); }, {0, 1, 2}, 0},
        {"the second piece and the empty line put back", true, [](CAlteredLines& a) { a.MarkUnknown(2, 3); },
         {1, 2}, 2},
        {"the user's line changed in a resync of an undo", true,
         [&](CAlteredLines& a) {
             a.Resynced(CAlteredLines::LinesOf("G01\r\n" + kPiece0 + "\r\n" + kPiece1 + "\r\n\r\nM30\r\n"), true);
         },
         {0, 1, 2}, 0},
        {"the user's line put back, then changed where no edit told", true,
         [&](CAlteredLines& a) {
             a.MarkUnknown(0, 0);
             a.Resynced(CAlteredLines::LinesOf("G01\r\n" + kPiece0 + "\r\n" + kPiece1 + "\r\n\r\nM30\r\n"), false);
         },
         {0, 1, 2}, 0},
        {"a resync that is no undo", true,
         [&](CAlteredLines& a) {
             a.Resynced(CAlteredLines::LinesOf("G01\r\n" + kPiece0 + "\r\n" + kPiece1 + "\r\n\r\nM30\r\n"), false);
         },
         {1, 2}, -1},
        {"as loaded, a replaced character", false, [](CAlteredLines&) {}, {1}, -1},
        {"the user's line put back, a replaced character", false, [](CAlteredLines& a) { a.MarkUnknown(0, 0); },
         {0, 1}, -1},
    };
    for (const auto& c : cases) {
        CAlteredLines altered;
        if (c.pieces)
            altered.Load(split, {{1, 1, 2}}, {});
        else
            altered.Load(replaced, {}, {{1, 5, 6}});
        c.lost(altered);
        std::vector<int> stops;
        for (int line = 0; line < 5; ++line)
            if (altered.IsPiece(line) || altered.HasReplaced(line))
                stops.push_back(line);
        EXPECT_EQ(stops, c.stops) << c.name;
        std::vector<int> breaks;
        int unclear = -1;
        const bool saves = altered.CutBreaks(&breaks, &unclear);
        EXPECT_EQ(saves ? -1 : unclear, c.unclear) << c.name;
        if (saves && c.pieces) {
            EXPECT_EQ(breaks, std::vector<int>{1}) << c.name;
        }
    }
}

}  // namespace
