#pragma once
// CSplitLines: the lines of a loaded program file that the editor shows in
// pieces (CProgramFile::SplitLines), followed through the user's edits. A
// run asks it whether the line it is about to send is such a piece: sent
// on its own, a piece cut inside a word ("G1 X1" | ".0 Y2.0") is another
// command for a robot controller.
//
// A piece is known by its place, not by its text: the editor's lines are
// followed through every change of its text, so a piece stays a piece
// through edits inside it ("X1.5" retyped "X7.5" is still the head of a
// cut line). A file line stays cut while two or more editor lines hold
// its pieces; joined back into one line, or left with one piece after the
// others were deleted, it is the user's line again, and a line break the
// user types into it later is the user's own split. A text the editor held
// a few changes before (an undo) brings back the pieces it had then.
#include <cstddef>
#include <string>
#include <vector>

#include "ProgramFile.h"

class CSplitLines {
public:
    // A file line that the load split, as loaded: its line in the file and
    // its pieces' editor lines (all from 0).
    using Line = CProgramFile::SplitLine;

    void Clear();
    // After a load: the editor's text (lines separated by CR LF) and the
    // file lines split in it, in file order.
    void Load(const std::string& text, const std::vector<Line>& lines);
    // Whether the loaded file had split lines: only then are edits followed.
    bool Empty() const { return m_lines.empty(); }
    const std::vector<Line>& Lines() const { return m_lines; }

    // The editor's text is now `text`.
    void TextChanged(const std::string& text);
    // Lines a and b (next to each other) changed places, giving `text`:
    // their pieces go with them.
    void LinesSwapped(int a, int b, const std::string& text);
    // Whether editor line `line` holds a piece of a line still cut.
    bool IsPiece(int line) const;

private:
    // Editor line `line` holds a piece of split line `split` (an index into
    // m_lines). A line joined across two split lines holds pieces of both.
    struct Tag {
        int line;
        int split;
        bool operator<(const Tag& other) const
        {
            return line != other.line ? line < other.line : split < other.split;
        }
        bool operator==(const Tag& other) const { return line == other.line && split == other.split; }
    };
    // An earlier text, by its hash and length, with its tags.
    struct Seen {
        size_t hash;
        size_t length;
        std::vector<Tag> tags;
    };

    void Derive(const std::string& text);
    void DropWholeLines();
    void Remember();
    bool Recall(const std::string& text);

    std::vector<Line> m_lines;
    std::vector<Tag> m_tags;  // sorted
    std::string m_text;
    std::vector<Seen> m_seen;  // the latest texts, oldest first
};
