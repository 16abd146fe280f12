#include "SplitLines.h"

void CSplitLines::Clear()
{
    m_lines.clear();
    m_byText.clear();
    m_alsoWhole.clear();
}

void CSplitLines::Add(Line line)
{
    const size_t index = m_lines.size();
    for (size_t piece = 0; piece < line.pieces.size(); ++piece)
        m_byText.emplace(line.pieces[piece], std::make_pair(index, piece));
    m_lines.push_back(std::move(line));
}

void CSplitLines::NoteWholeLine(const std::string& text)
{
    if (m_byText.count(text) != 0)
        m_alsoWhole.insert(text);
}

bool CSplitLines::IsPiece(int line, const std::string& text, const LineReader& readLine) const
{
    auto range = m_byText.equal_range(text);
    if (range.first == range.second)
        return false;
    if (m_alsoWhole.count(text) == 0)
        return true;
    for (auto it = range.first; it != range.second; ++it) {
        const Line& split = m_lines[it->second.first];
        const int known = (int)it->second.second;
        if (line - known >= 0 && PiecesStandAt(split, line - known, known, readLine))
            return true;
    }
    return false;
}

// Whether the editor's lines from `firstLine` on are the pieces of `split`;
// piece `known` matches already.
bool CSplitLines::PiecesStandAt(const Line& split, int firstLine, int known, const LineReader& readLine) const
{
    std::string text;
    for (size_t piece = 0; piece < split.pieces.size(); ++piece) {
        if ((int)piece == known)
            continue;
        if (!readLine(firstLine + (int)piece, &text) || text != split.pieces[piece])
            return false;
    }
    return true;
}
