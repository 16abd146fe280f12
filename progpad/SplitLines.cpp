#include "SplitLines.h"

#include <algorithm>
#include <functional>

namespace {

// Texts remembered for an undo: the edit control undoes one edit, which
// may span many keystrokes (each a change of its own here).
constexpr size_t kTextsRemembered = 32;

// Line breaks (CR LF) whose LF lies in [from, to) of `text`.
int BreaksIn(const std::string& text, size_t from, size_t to)
{
    int breaks = 0;
    for (size_t i = from; i < to; ++i)
        if (text[i] == '\n' && i > 0 && text[i - 1] == '\r')
            ++breaks;
    return breaks;
}

// Where the line holding position `at` of `text` begins.
size_t LineStartBefore(const std::string& text, size_t at)
{
    while (at > 0 && !(text[at - 1] == '\n' && at > 1 && text[at - 2] == '\r'))
        --at;
    return at;
}

// Where the line holding position `at` of `text` ends (its CR LF, or the end).
size_t LineEndAfter(const std::string& text, size_t at)
{
    size_t end = text.find("\r\n", at);
    return end == std::string::npos ? text.size() : end;
}

size_t HashOf(const std::string& text)
{
    return std::hash<std::string>{}(text);
}

}  // namespace

void CSplitLines::Clear()
{
    m_lines.clear();
    m_tags.clear();
    m_text.clear();
    m_seen.clear();
}

void CSplitLines::Load(const std::string& text, const std::vector<Line>& lines)
{
    Clear();
    m_lines = lines;
    if (m_lines.empty())
        return;
    for (size_t split = 0; split < m_lines.size(); ++split)
        for (int piece = 0; piece < m_lines[split].pieces; ++piece)
            m_tags.push_back({m_lines[split].firstPiece + piece, (int)split});
    std::sort(m_tags.begin(), m_tags.end());
    m_text = text;
    Remember();
}

void CSplitLines::TextChanged(const std::string& text)
{
    if (Empty() || text == m_text)
        return;
    if (!Recall(text)) {
        Derive(text);
        DropWholeLines();
    }
    m_text = text;
    Remember();
}

void CSplitLines::LinesSwapped(int a, int b, const std::string& text)
{
    if (Empty())
        return;
    for (Tag& tag : m_tags) {
        if (tag.line == a)
            tag.line = b;
        else if (tag.line == b)
            tag.line = a;
    }
    std::sort(m_tags.begin(), m_tags.end());
    m_text = text;
    Remember();
}

bool CSplitLines::IsPiece(int line) const
{
    auto it = std::lower_bound(m_tags.begin(), m_tags.end(), Tag{line, -1});
    return it != m_tags.end() && it->line == line;
}

// One change of the text: the part between the longest common head and
// tail of the old and the new text was replaced. Old lines first..oldLast
// (those the replaced part touches) became new lines first..newLast; the
// lines after them moved by the change in the line count. Of the replaced
// lines, a new line keeps the pieces of the old line whose characters it
// still holds: an edit inside one line leaves all its lines (typed line
// breaks included) with that line's pieces; an edit across lines leaves
// the first new line those of the first old line when that line's head
// survived, and the last new line those of the last old line when its
// tail did. Lines the edit wrote whole, and empty lines, hold none.
void CSplitLines::Derive(const std::string& text)
{
    const std::string& old = m_text;
    const size_t common = std::min(old.size(), text.size());
    size_t head = 0;
    while (head < common && old[head] == text[head])
        ++head;
    size_t tail = 0;
    while (tail < common - head && old[old.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const size_t oldEnd = old.size() - tail, newEnd = text.size() - tail;
    const int first = BreaksIn(old, 0, head);
    const int oldLast = first + BreaksIn(old, head, oldEnd);
    const int newLast = first + BreaksIn(text, head, newEnd);

    auto begin = std::lower_bound(m_tags.begin(), m_tags.end(), Tag{first, -1});
    auto end = std::lower_bound(m_tags.begin(), m_tags.end(), Tag{oldLast + 1, -1});
    std::vector<int> firstSplits, lastSplits;
    for (auto it = begin; it != end; ++it) {
        if (it->line == first)
            firstSplits.push_back(it->split);
        if (it->line == oldLast)
            lastSplits.push_back(it->split);
    }
    std::vector<Tag> tags(m_tags.begin(), begin);
    if (begin != end) {
        const size_t lineStart = LineStartBefore(old, head);
        const bool oneLine = first == oldLast;
        const bool headKept = oneLine || head > lineStart;
        const bool tailKept = !oneLine && LineEndAfter(old, oldEnd) > oldEnd;
        size_t at = lineStart;
        for (int line = first; line <= newLast; ++line) {
            const size_t lineEnd = LineEndAfter(text, at);
            if (lineEnd > at) {
                if (headKept && (oneLine || line == first))
                    for (int split : firstSplits)
                        tags.push_back({line, split});
                if (tailKept && line == newLast)
                    for (int split : lastSplits)
                        tags.push_back({line, split});
            }
            at = lineEnd + 2;
        }
    }
    for (auto it = end; it != m_tags.end(); ++it)
        tags.push_back({it->line + newLast - oldLast, it->split});
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    m_tags = std::move(tags);
}

// A split line whose pieces stand on fewer than two lines is whole again.
void CSplitLines::DropWholeLines()
{
    std::vector<int> lines(m_lines.size(), 0);
    for (const Tag& tag : m_tags)
        ++lines[tag.split];  // the tags are unique: one per line and split
    m_tags.erase(std::remove_if(m_tags.begin(), m_tags.end(), [&](const Tag& tag) { return lines[tag.split] < 2; }),
                 m_tags.end());
}

void CSplitLines::Remember()
{
    const size_t hash = HashOf(m_text);
    m_seen.erase(std::remove_if(m_seen.begin(), m_seen.end(),
                                [&](const Seen& seen) { return seen.hash == hash && seen.length == m_text.size(); }),
                 m_seen.end());
    if (m_seen.size() >= kTextsRemembered)
        m_seen.erase(m_seen.begin());
    m_seen.push_back({hash, m_text.size(), m_tags});
}

bool CSplitLines::Recall(const std::string& text)
{
    const size_t hash = HashOf(text);
    for (auto it = m_seen.rbegin(); it != m_seen.rend(); ++it) {
        if (it->hash == hash && it->length == text.size()) {
            m_tags = it->tags;
            return true;
        }
    }
    return false;
}
