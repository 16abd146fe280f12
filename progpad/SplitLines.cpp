#include "SplitLines.h"

#include <algorithm>
#include <iterator>

namespace {

// Texts remembered for an undo: the edit control undoes one edit, which
// may span many keystrokes (kept as one here, see Edited's mergesWithLast).
constexpr size_t kTextsRemembered = 32;

uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t HashOf(const std::string& line)
{
    uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char c : line) {
        hash ^= c;
        hash *= 0x100000001B3ull;
    }
    return Mix(hash ^ line.size());
}

std::vector<uint64_t> HashesOf(const std::vector<std::string>& lines)
{
    std::vector<uint64_t> hashes;
    hashes.reserve(lines.size());
    for (const std::string& line : lines)
        hashes.push_back(HashOf(line));
    return hashes;
}

// The editor's lines in `text`, separated by CR LF.
std::vector<uint64_t> LineHashes(const std::string& text)
{
    std::vector<uint64_t> hashes;
    size_t at = 0;
    for (;;) {
        size_t end = text.find("\r\n", at);
        hashes.push_back(HashOf(text.substr(at, end == std::string::npos ? std::string::npos : end - at)));
        if (end == std::string::npos)
            return hashes;
        at = end + 2;
    }
}

}  // namespace

void CSplitLines::Clear()
{
    m_lines.clear();
    m_tags.clear();
    m_cut.clear();
    m_hashes.clear();
    m_fingerprint = 0;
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
    m_cut.assign(m_lines.size(), 1);
    m_hashes = LineHashes(text);
    m_fingerprint = Terms(0, LineCount() - 1);
    Remember(false);
}

bool CSplitLines::Holds(int line, const std::string& text) const
{
    return line >= 0 && line < LineCount() && m_hashes[line] == HashOf(text);
}

bool CSplitLines::Edited(const Edit& edit, bool mergesWithLast)
{
    if (Empty())
        return true;
    if (edit.first < 0 || edit.oldLast < edit.first || edit.oldLast >= LineCount() || edit.newLast < edit.first ||
        edit.lines.size() != size_t(edit.newLast - edit.first + 1))
        return false;
    m_fingerprint -= Terms(edit.first, edit.oldLast);
    const std::vector<uint64_t> hashes = HashesOf(edit.lines);
    m_hashes.erase(m_hashes.begin() + edit.first, m_hashes.begin() + edit.oldLast + 1);
    m_hashes.insert(m_hashes.begin() + edit.first, hashes.begin(), hashes.end());
    m_fingerprint += Terms(edit.first, edit.newLast);
    Derive(edit);
    SettleWholeLines();
    Recall();
    Remember(mergesWithLast);
    return true;
}

void CSplitLines::Resynced(const std::vector<std::string>& lines)
{
    if (Empty())
        return;
    std::vector<uint64_t> hashes = HashesOf(lines);
    DeriveFromLines(hashes, lines);
    m_hashes = std::move(hashes);
    m_fingerprint = Terms(0, LineCount() - 1);
    SettleWholeLines();
    Recall();
    Remember(false);
}

void CSplitLines::LinesSwapped(int a, int b)
{
    if (Empty())
        return;
    const int low = std::min(a, b), high = std::max(a, b);
    if (low < 0 || high >= LineCount())
        return;
    m_fingerprint -= Terms(low, high);
    std::swap(m_hashes[a], m_hashes[b]);
    m_fingerprint += Terms(low, high);
    for (Tag& tag : m_tags) {
        if (tag.line == a)
            tag.line = b;
        else if (tag.line == b)
            tag.line = a;
    }
    std::sort(m_tags.begin(), m_tags.end());
    Remember(false);
}

CSplitLines::Clip CSplitLines::ClipOf(const std::vector<int>& sources) const
{
    Clip clip(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        auto it = std::lower_bound(m_tags.begin(), m_tags.end(), Tag{sources[i], -1});
        for (; it != m_tags.end() && it->line == sources[i]; ++it)
            if (m_cut[it->split])
                clip[i].push_back(it->split);
    }
    return clip;
}

void CSplitLines::Pasted(int first, const Clip& clip)
{
    if (Empty())
        return;
    std::vector<int> splits;
    for (size_t i = 0; i < clip.size(); ++i) {
        for (int split : clip[i]) {
            if (split < 0 || split >= (int)m_lines.size() || first + (int)i >= LineCount())
                continue;
            m_tags.push_back({first + (int)i, split});
            splits.push_back(split);
        }
    }
    if (splits.empty())
        return;
    std::sort(m_tags.begin(), m_tags.end());
    m_tags.erase(std::unique(m_tags.begin(), m_tags.end()), m_tags.end());
    for (int split : splits)
        m_cut[split] = std::count_if(m_tags.begin(), m_tags.end(), [&](const Tag& t) { return t.split == split; }) >= 2;
    Remember(true);
}

bool CSplitLines::IsPiece(int line) const
{
    for (auto it = std::lower_bound(m_tags.begin(), m_tags.end(), Tag{line, -1});
         it != m_tags.end() && it->line == line; ++it)
        if (m_cut[it->split])
            return true;
    return false;
}

// Of the replaced lines, a new line keeps the pieces of the old line whose
// characters it still holds: an edit inside one line leaves all its lines
// (typed line breaks included) with that line's pieces; an edit across
// lines leaves the first new line those of the first old line when that
// line's head survived, and the last new line those of the last old line
// when its tail did. Lines the edit wrote whole, and empty lines, hold none.
void CSplitLines::Derive(const Edit& edit)
{
    const int first = edit.first, oldLast = edit.oldLast, newLast = edit.newLast;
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
    const bool oneLine = first == oldLast;
    for (int line = first; line <= newLast; ++line) {
        if (edit.lines[line - first].empty())
            continue;
        if (oneLine || (edit.headKept && line == first))
            for (int split : firstSplits)
                tags.push_back({line, split});
        if (!oneLine && edit.tailKept && line == newLast)
            for (int split : lastSplits)
                tags.push_back({line, split});
    }
    for (auto it = end; it != m_tags.end(); ++it)
        tags.push_back({it->line + newLast - oldLast, it->split});
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    m_tags = std::move(tags);
}

// The old lines against the new ones, by their hashes: the common head and
// tail keep their pieces. When lines were only added or removed, the lines
// around them may repeat (one of two equal lines deleted), and the place
// of the change is any that fits: each line keeps the pieces of every old
// line it may be. Of lines replaced in the middle, the first and the last
// keep the pieces of the first and the last old line (their head or tail
// may have survived), and a line equal to one of the old ones its pieces.
void CSplitLines::DeriveFromLines(const std::vector<uint64_t>& hashes, const std::vector<std::string>& lines)
{
    const int oldCount = LineCount(), newCount = (int)hashes.size();
    const int shorter = std::min(oldCount, newCount);
    int head = 0;
    while (head < shorter && m_hashes[head] == hashes[head])
        ++head;
    int tail = 0;
    while (tail < shorter && m_hashes[oldCount - 1 - tail] == hashes[newCount - 1 - tail])
        ++tail;
    const int added = newCount - oldCount;
    std::vector<Tag> tags;
    if (head + tail >= shorter) {
        const int lowest = std::max(0, shorter - tail), highest = std::min(head, shorter);
        for (int line = 0; line < newCount; ++line) {
            if (line < highest)
                TagsOfLine(line, line, &tags);
            const int moved = line - added;
            if (std::min(line, moved) >= lowest && moved >= 0 && moved < oldCount)
                TagsOfLine(moved, line, &tags);
        }
    } else {
        for (int line = 0; line < head; ++line)
            TagsOfLine(line, line, &tags);
        for (int line = newCount - tail; line < newCount; ++line)
            TagsOfLine(line - added, line, &tags);
        const int newEnd = newCount - tail, oldEnd = oldCount - tail;
        for (int line = head; line < newEnd; ++line) {
            if (lines[line].empty())
                continue;
            if (line == head)
                TagsOfLine(head, line, &tags);
            if (line == newEnd - 1)
                TagsOfLine(oldEnd - 1, line, &tags);
            for (int old = head; old < oldEnd; ++old)
                if (m_hashes[old] == hashes[line])
                    TagsOfLine(old, line, &tags);
        }
    }
    std::sort(tags.begin(), tags.end());
    tags.erase(std::unique(tags.begin(), tags.end()), tags.end());
    m_tags = std::move(tags);
}

void CSplitLines::TagsOfLine(int oldLine, int newLine, std::vector<Tag>* tagsOut) const
{
    for (auto it = std::lower_bound(m_tags.begin(), m_tags.end(), Tag{oldLine, -1});
         it != m_tags.end() && it->line == oldLine; ++it)
        tagsOut->push_back({newLine, it->split});
}

// A split line whose pieces stand on fewer than two lines is whole again,
// and stays so: a line break the user types into it is the user's own.
// Its tags stay with the lines, for a paste or an undo that cuts it again.
void CSplitLines::SettleWholeLines()
{
    std::vector<int> lines(m_lines.size(), 0);
    for (const Tag& tag : m_tags)
        ++lines[tag.split];  // the tags are unique: one per line and split
    for (size_t split = 0; split < m_lines.size(); ++split)
        if (lines[split] < 2)
            m_cut[split] = 0;
}

// The fingerprint's terms of lines from..to: each line, and each pair of
// neighbours that one of them begins (so an order of the same lines tells
// apart). An edit takes out the terms of the lines it replaced and puts in
// those of the new ones.
uint64_t CSplitLines::Terms(int from, int to) const
{
    uint64_t sum = 0;
    for (int line = from; line <= to; ++line)
        sum += m_hashes[line];
    for (int line = std::max(from - 1, 0); line <= to && line + 1 < LineCount(); ++line)
        sum += Mix(m_hashes[line] * 0x9E3779B97F4A7C15ull + m_hashes[line + 1]);
    return sum;
}

// A text held before: its pieces come back, beside those the edit left.
void CSplitLines::Recall()
{
    for (auto it = m_seen.rbegin(); it != m_seen.rend(); ++it) {
        if (it->fingerprint != m_fingerprint || it->lines != m_hashes.size())
            continue;
        std::vector<Tag> tags;
        std::set_union(m_tags.begin(), m_tags.end(), it->tags.begin(), it->tags.end(), std::back_inserter(tags));
        m_tags = std::move(tags);
        for (size_t split = 0; split < m_cut.size(); ++split)
            m_cut[split] = m_cut[split] || it->cut[split];
        return;
    }
}

void CSplitLines::Remember(bool replaceLatest)
{
    if (replaceLatest && !m_seen.empty())
        m_seen.pop_back();
    m_seen.erase(std::remove_if(m_seen.begin(), m_seen.end(),
                                [&](const Seen& seen) {
                                    return seen.fingerprint == m_fingerprint && seen.lines == m_hashes.size();
                                }),
                 m_seen.end());
    if (m_seen.size() >= kTextsRemembered)
        m_seen.erase(m_seen.begin());
    m_seen.push_back({m_fingerprint, m_hashes.size(), m_tags, m_cut});
}
