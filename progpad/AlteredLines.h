#pragma once
// CAlteredLines: what the editor shows of a loaded program file other than
// the file holds it, followed through the user's edits. A synced run stops
// before such a line, and a save writes split lines whole again.
// - Pieces: a file line longer than the editor's line is shown in pieces,
//   one per editor line (CProgramFile::SplitLines). Sent on its own, a
//   piece cut inside a word ("G1 X1" | ".0 Y2.0") is another command.
// - Replaced characters: a character the ANSI code page lacks is shown,
//   and would be sent, as another ("Ω" as "O", "€" as "?").
//
// Three things are followed, each edit at the cost of the lines it touched:
// - Marked characters: the spans of editor lines that hold characters of a
//   piece (which one, and from which of its characters on) or replaced
//   characters. They go where their characters go: a line typed in front
//   of a piece and ended with Enter holds none, and a replaced character
//   deleted is gone.
// - The lines that are pieces. A line stays one through edits inside it,
//   even when none of its piece's characters are left (retyped whole, it is
//   still the head of a cut line). A line break typed into it leaves the
//   mark on the lines that hold its characters. A file line stays cut while
//   two or more editor lines are pieces of it; joined back into one, or
//   left with one piece after the others were deleted, it is the user's
//   line, and a line break the user types into it later is the user's own.
// - The cut line breaks: those the load put between the pieces, known by
//   their place. A save takes out these and keeps those the user typed.
//
// Only the lines' hashes and lengths are kept, not the text. What the edit
// control's undo can put back is followed as the control keeps it (one
// change: a place, what was put in there and the text taken out, see
// CCodeEdtDlg::FollowUndo): the marks of the text taken out are kept with
// it (a Clip) and come back where an undo puts that text back. Pieces
// copied or cut to the clipboard are pieces again where they are pasted
// (ClipOf, Pasted). Where an edit cannot say which lines it touched
// (Resynced: the text compared line by line) and lines repeat, every line
// it may have been keeps the marks: a stop too many is safe, a piece sent
// is not; a save then refuses the file lines it lost track of. Lines that
// an undo put back where the editor cannot tell what it put back are
// marked as unknown (MarkUnknown): a synced run stops there and a save
// refuses them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ProgramFile.h"

class CAlteredLines {
public:
    // A file line that the load split: its line in the file and its
    // pieces' editor lines (all from 0).
    using Line = CProgramFile::SplitLine;
    // Characters the load replaced: columns [from, to) of an editor line.
    using Replaced = CProgramFile::ReplacedSpan;

    // One edit of the text: old lines first..oldLast became new lines
    // first..newLast (the lines after them moved by the difference); it
    // began at column startCol of line `first`, and what it put there ends
    // at column newEndCol of new line newLast.
    struct Edit {
        int first = 0;
        int oldLast = 0;
        int newLast = 0;
        int startCol = 0;
        int newEndCol = 0;
        std::vector<std::string> lines;  // the new lines first..newLast
    };

    // Columns [from, to) of editor line `line` hold characters of piece
    // `piece` of split line `split` (an index into Lines()), the first of
    // them its character `origin`; or, split kReplaced, replaced characters;
    // or, split kUnknown, characters an undo put back whose marks the
    // editor cannot tell.
    static constexpr int kReplaced = -1;
    static constexpr int kUnknown = -2;
    struct Run {
        int line, from, to, split, piece, origin;
        bool operator<(const Run& o) const;
        bool operator==(const Run& o) const;
    };
    // The line break after editor line `line` is the cut between pieces
    // `piece` and piece + 1 of split line `split`.
    struct Break {
        int line, split, piece;
        bool operator<(const Break& o) const;
        bool operator==(const Break& o) const;
    };
    // What a copied text carries, its lines counted from its first and its
    // columns from its start: per line, the split lines it holds pieces of.
    // `source`: the text loaded that its split lines are of (a paste into
    // another is told by it); `lines`: those split lines, for such a paste
    // (ClipOf fills them in, an edit's taken text needs none).
    struct Clip {
        std::vector<std::vector<int>> splits;
        int width = 0;  // the columns of its last line
        std::vector<Run> runs;
        std::vector<Break> breaks;
        std::vector<Line> lines;
        uint64_t source = 0;
        bool Empty() const;
        // `tail` after this text: its lines go on from this one's last line.
        void Append(const Clip& tail);
    };

    // The lines of `text` as the edit control counts them: a CR LF or an
    // LF alone ends a line.
    static std::vector<std::string> LinesOf(const std::string& text);

    void Clear();
    // After a load: the editor's text (lines separated by CR LF), the file
    // lines split in it, in file order, and the characters replaced.
    void Load(const std::string& text, const std::vector<Line>& lines, const std::vector<Replaced>& replaced);
    // Whether the load altered nothing: only otherwise are edits followed.
    bool Empty() const { return !m_followed; }
    // Follows the editor's `text` from now on, with what marks it has (none
    // when Empty()): a paste of pieces into a text the load altered nothing of.
    void Follow(const std::string& text);
    const std::vector<Line>& Lines() const { return m_lines; }
    // The editor lines that held replaced characters after the load, and
    // the file line of such a line.
    const std::vector<int>& ReplacedLines() const { return m_replacedLines; }
    int FileLineOf(int loadedLine) const;
    // The editor's lines as last followed.
    int LineCount() const { return (int)m_hashes.size(); }
    // Whether line `line` held `text` as last followed.
    bool Holds(int line, const std::string& text) const;
    bool Holds(int line, const char* text, size_t length) const;

    // The editor's text changed by `edit`; *takenOut (when given) gets the
    // marks of the text it took out. false when the edit does not fit the
    // lines as last followed.
    bool Edited(const Edit& edit, Clip* takenOut = nullptr);
    // The editor's text changed where no edit told: its lines are now
    // `lines`. `unknown`: the change may have put back marked text (an
    // undo): the lines it changed are marked unknown.
    void Resynced(const std::vector<std::string>& lines, bool unknown = false);
    // Lines first..last (those of them that hold characters) hold what an
    // undo put back, and the editor cannot tell its marks.
    void MarkUnknown(int first, int last);
    // Lines a and b (next to each other) changed places: their marks go
    // with them, the line breaks stay.
    void LinesSwapped(int a, int b);
    // The marks of the text from column fromCol of line `first` to column
    // toCol of line `last`.
    Clip ClipOf(int first, int fromCol, int last, int toCol) const;
    // `clip` was pasted at column startCol of editor line `first`: its
    // pieces are pieces there, and their lines are cut again. Pieces
    // copied from another text (another program loaded, or this one
    // loaded again) are pieces of lines of no file here: each stays one
    // while a line holds it, and a save refuses such a line until all its
    // pieces stand together.
    void Pasted(int first, int startCol, const Clip& clip);
    // Whether editor line `line` is a piece of a line still cut, or (when
    // the load split lines) holds characters marked unknown.
    bool IsPiece(int line) const;
    // Whether editor line `line` holds replaced characters, or characters
    // marked unknown.
    bool HasReplaced(int line) const;
    // The editor lines for which HasReplaced holds, ascending: one walk of
    // the marks, not a look per line.
    std::vector<int> LinesWithReplaced() const;
    // For a save: the line breaks to take out (after which editor lines,
    // ascending) so that every file line still cut is one line again. false,
    // with the first line of such a file line in *unclearOut, where its
    // pieces and the user's lines cannot be told apart: pieces moved apart
    // or out of order, a piece there twice, edits the editor could not
    // follow, or (when the load split lines) a line marked unknown.
    bool CutBreaks(std::vector<int>* breaksOut, int* unclearOut) const;

private:
    // Editor line `line` is a piece of split line `split`.
    struct Tag {
        int line;
        int split;
        bool operator<(const Tag& o) const { return line != o.line ? line < o.line : split < o.split; }
        bool operator==(const Tag& o) const { return line == o.line && split == o.split; }
    };
    struct Marks {
        std::vector<Tag> tags;      // sorted; a whole line's tags stay, for a paste or an undo that cuts it again
        std::vector<Run> runs;      // sorted
        std::vector<Break> breaks;  // sorted
        std::vector<char> cut;      // per split line: two or more lines are its pieces
        std::vector<char> unsure;   // per split line: an edit lost track of its cut line breaks
    };
    void Derive(const Edit& edit, int oldEndCol);
    void DeriveTags(const Edit& edit, const std::vector<Run>& runs, std::vector<Tag>* tagsOut) const;
    void DeriveFromLines(const std::vector<uint64_t>& hashes, const std::vector<std::string>& lines);
    void DeriveMiddle(int head, int oldEnd, int newEnd, const std::vector<uint64_t>& hashes,
                      const std::vector<std::string>& lines, Marks* next) const;
    void CopyLine(int oldLine, int newLine, Marks* next) const;
    static void Normalize(std::vector<Run>* runs);
    bool HasTag(int line, int split) const;
    bool RunsInOrder(int split) const;
    void SettleWholeLines();
    void SetLines(int first, int last, const std::vector<std::string>& lines);
    bool HasUnknown(int line) const;
    void SpliceRuns(int first, int last, std::vector<Run> runs);
    Clip MarksOf(int first, int fromCol, int last, int toCol) const;
    void Adopt(Clip* clip);
    bool Whole(int split, int lines) const;
    bool AllPiecesHere(int split) const;

    std::vector<Line> m_lines;
    std::vector<int> m_replacedLines;
    bool m_followed = false;
    Marks m_marks;
    std::vector<uint64_t> m_hashes;  // per editor line
    std::vector<int> m_lengths;      // per editor line
    uint64_t m_source = 0;           // the text loaded (Load, Clear), told apart for the clips copied from it
};
