#pragma once
// CSplitLines: the lines of a loaded program file that the editor shows in
// pieces (CProgramFile::SplitLines), with the text of each piece. A run
// asks it whether the line it is about to send is such a piece: sent on
// its own, a piece cut inside a word ("G1 X1" | ".0 Y2.0") is a different
// command for a robot controller.
//
// The editor's lines move under the user's edits, so a piece is known by
// its text: it stays a piece until the user changes it (pieces joined
// again, or retyped, are the user's lines). Where a piece's text is also a
// whole line of the file, the text alone cannot tell them apart: such a
// line counts as the piece only while all pieces of its line stand in
// order around it.
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CSplitLines {
public:
    struct Line {
        int fileLine = 0;         // in the file, from 0
        int firstEditorLine = 0;  // where the load put its first piece, from 0
        std::vector<std::string> pieces;
    };

    void Clear();
    void Add(Line line);
    // A line of the file that was not split holds `text`.
    void NoteWholeLine(const std::string& text);
    bool Empty() const { return m_lines.empty(); }
    const std::vector<Line>& Lines() const { return m_lines; }

    // Reads editor line n, or returns false past the last line.
    using LineReader = std::function<bool(int line, std::string* textOut)>;
    // Whether editor line `line`, holding `text`, is a piece of a split line.
    bool IsPiece(int line, const std::string& text, const LineReader& readLine) const;

private:
    bool PiecesStandAt(const Line& split, int firstLine, int known, const LineReader& readLine) const;

    std::vector<Line> m_lines;
    // Piece text -> (index into m_lines, index of the piece).
    std::unordered_multimap<std::string, std::pair<size_t, size_t>> m_byText;
    std::unordered_set<std::string> m_alsoWhole;  // piece texts that whole lines of the file hold too
};
