#pragma once
// CSplitLines: the lines of a loaded program file that the editor shows in
// pieces (CProgramFile::SplitLines), followed through the user's edits. A
// run asks it whether the line it is about to send is such a piece: sent
// on its own, a piece cut inside a word ("G1 X1" | ".0 Y2.0") is another
// command for a robot controller.
//
// A piece is known by its place, not by its text: each edit tells which
// editor lines it replaced by which (Edited), so a piece stays a piece
// through edits inside it ("X1.5" retyped "X7.5" is still the head of a cut
// line) and when a line just like it is deleted beside it. A file line
// stays cut while two or more editor lines hold its pieces; joined back
// into one line, or left with one piece after the others were deleted, it
// is the user's line again, and a line break the user types into it later
// is the user's own split. Pieces copied or cut to the clipboard are pieces
// again where they are pasted (ClipOf, Pasted).
//
// Only the lines' hashes are kept, one per editor line, not the text: an
// edit costs the lines it touched. A text the editor held a few changes
// before (an undo) is told by a fingerprint of those hashes and brings
// back the pieces it had then. Where an edit cannot say which lines it
// touched (Resynced: the text compared line by line) and lines repeat, the
// marks of every line it may have been are kept: a stop too many is safe,
// a piece sent is not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ProgramFile.h"

class CSplitLines {
public:
    // A file line that the load split, as loaded: its line in the file and
    // its pieces' editor lines (all from 0).
    using Line = CProgramFile::SplitLine;

    // One edit of the text: old lines first..oldLast became new lines
    // first..newLast; the lines after them moved by the difference.
    struct Edit {
        int first = 0;
        int oldLast = 0;
        int newLast = 0;
        bool headKept = false;  // it began after the start of line `first`
        bool tailKept = false;  // it ended before the end of old line oldLast
        std::vector<std::string> lines;  // the new lines first..newLast
    };
    // Of a copied text, line by line: the split lines whose pieces the
    // editor line each of its lines came from held.
    using Clip = std::vector<std::vector<int>>;

    void Clear();
    // After a load: the editor's text (lines separated by CR LF) and the
    // file lines split in it, in file order.
    void Load(const std::string& text, const std::vector<Line>& lines);
    // Whether the loaded file had split lines: only then are edits followed.
    bool Empty() const { return m_lines.empty(); }
    const std::vector<Line>& Lines() const { return m_lines; }
    // The editor's lines as last followed.
    int LineCount() const { return (int)m_hashes.size(); }
    // Whether line `line` held `text` as last followed.
    bool Holds(int line, const std::string& text) const;

    // The editor's text changed by `edit`. `mergesWithLast`: it goes on
    // with the previous edit, and the edit control's undo takes both as
    // one. false when the edit does not fit the lines as last followed.
    bool Edited(const Edit& edit, bool mergesWithLast);
    // The editor's text changed where no edit told: its lines are now `lines`.
    void Resynced(const std::vector<std::string>& lines);
    // Lines a and b (next to each other) changed places: their pieces go
    // with them.
    void LinesSwapped(int a, int b);
    // The pieces on editor lines `sources` (-1: a line of the copied text
    // that holds nothing of an editor line).
    Clip ClipOf(const std::vector<int>& sources) const;
    // `clip` was pasted with its first line on editor line `first`: its
    // pieces are pieces there, and their lines are cut again.
    void Pasted(int first, const Clip& clip);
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
    // An earlier text, by its fingerprint and line count, with its pieces.
    struct Seen {
        uint64_t fingerprint;
        size_t lines;
        std::vector<Tag> tags;
        std::vector<char> cut;
    };

    void Derive(const Edit& edit);
    void DeriveFromLines(const std::vector<uint64_t>& hashes, const std::vector<std::string>& lines);
    void SettleWholeLines();
    void TagsOfLine(int oldLine, int newLine, std::vector<Tag>* tagsOut) const;
    uint64_t Terms(int from, int to) const;
    void Recall();
    void Remember(bool replaceLatest);

    std::vector<Line> m_lines;
    std::vector<Tag> m_tags;       // sorted; a whole line's tags stay, not cut
    std::vector<char> m_cut;       // per split line: two or more lines hold its pieces
    std::vector<uint64_t> m_hashes;  // per editor line
    uint64_t m_fingerprint = 0;    // of m_hashes, in their order
    std::vector<Seen> m_seen;      // the latest texts, oldest first
};
