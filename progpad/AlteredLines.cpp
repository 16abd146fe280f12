#include "AlteredLines.h"

#include <algorithm>
#include <climits>
#include <map>
#include <tuple>

namespace {

// Tells the texts loaded apart, for the clips copied from them.
uint64_t g_textsLoaded = 0;

uint64_t Mix(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t HashOf(const char* line, size_t length)
{
    uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
    for (size_t i = 0; i < length; ++i) {
        hash ^= (unsigned char)line[i];
        hash *= 0x100000001B3ull;
    }
    return Mix(hash ^ length);
}

uint64_t HashOf(const std::string& line)
{
    return HashOf(line.data(), line.size());
}

std::vector<uint64_t> HashesOf(const std::vector<std::string>& lines)
{
    std::vector<uint64_t> hashes;
    hashes.reserve(lines.size());
    for (const std::string& line : lines)
        hashes.push_back(HashOf(line));
    return hashes;
}

std::vector<int> LengthsOf(const std::vector<std::string>& lines)
{
    std::vector<int> lengths;
    lengths.reserve(lines.size());
    for (const std::string& line : lines)
        lengths.push_back((int)line.size());
    return lengths;
}

template <class T>
void SortUnique(std::vector<T>* items)
{
    std::sort(items->begin(), items->end());
    items->erase(std::unique(items->begin(), items->end()), items->end());
}

// Items [begin, end) of `items` replaced by `with`, the items after them
// moved once.
template <class T>
void Splice(std::vector<T>* items, size_t begin, size_t end, const std::vector<T>& with)
{
    const size_t old = end - begin;
    if (with.size() > old)
        items->insert(items->begin() + end, with.size() - old, T());
    else
        items->erase(items->begin() + begin + with.size(), items->begin() + end);
    std::copy(with.begin(), with.end(), items->begin() + begin);
}

// The items of sorted `items` on line `line`.
template <class T>
std::pair<typename std::vector<T>::const_iterator, typename std::vector<T>::const_iterator> OnLine(
    const std::vector<T>& items, int line)
{
    auto begin = std::lower_bound(items.begin(), items.end(), line, [](const T& t, int l) { return t.line < l; });
    auto end = std::lower_bound(begin, items.end(), line + 1, [](const T& t, int l) { return t.line < l; });
    return {begin, end};
}

}  // namespace

std::vector<std::string> CAlteredLines::LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    for (;;) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            return lines;
        }
        lines.push_back(text.substr(at, (end > at && text[end - 1] == '\r' ? end - 1 : end) - at));
        at = end + 1;
    }
}

bool CAlteredLines::Run::operator<(const Run& o) const
{
    return std::tie(line, from, to, split, piece, origin) < std::tie(o.line, o.from, o.to, o.split, o.piece, o.origin);
}

bool CAlteredLines::Run::operator==(const Run& o) const
{
    return std::tie(line, from, to, split, piece, origin) == std::tie(o.line, o.from, o.to, o.split, o.piece, o.origin);
}

bool CAlteredLines::Break::operator<(const Break& o) const
{
    return std::tie(line, split, piece) < std::tie(o.line, o.split, o.piece);
}

bool CAlteredLines::Break::operator==(const Break& o) const
{
    return std::tie(line, split, piece) == std::tie(o.line, o.split, o.piece);
}

bool CAlteredLines::Clip::Empty() const
{
    return runs.empty() && breaks.empty() &&
           std::all_of(splits.begin(), splits.end(), [](const std::vector<int>& s) { return s.empty(); });
}

void CAlteredLines::Clip::Append(const Clip& tail)
{
    if (splits.empty())
        splits.resize(1);
    const int joint = (int)splits.size() - 1;
    for (size_t line = 0; line < tail.splits.size(); ++line) {
        if (line == 0) {
            std::vector<int>& here = splits[joint];
            here.insert(here.end(), tail.splits[0].begin(), tail.splits[0].end());
            SortUnique(&here);
        } else {
            splits.push_back(tail.splits[line]);
        }
    }
    for (const Run& run : tail.runs) {
        const int shift = run.line == 0 ? width : 0;
        runs.push_back({run.line + joint, run.from + shift, run.to + shift, run.split, run.piece, run.origin});
    }
    for (const Break& cut : tail.breaks)
        breaks.push_back({cut.line + joint, cut.split, cut.piece});
    width = tail.splits.size() > 1 ? tail.width : width + tail.width;
}

void CAlteredLines::Clear()
{
    m_lines.clear();
    m_replacedLines.clear();
    m_followed = false;
    m_marks = Marks();
    m_hashes.clear();
    m_lengths.clear();
    m_source = ++g_textsLoaded;
}

void CAlteredLines::Follow(const std::string& text)
{
    if (m_followed)
        return;
    m_followed = true;
    const std::vector<std::string> shown = LinesOf(text);
    m_hashes = HashesOf(shown);
    m_lengths = LengthsOf(shown);
    m_marks.cut.assign(m_lines.size(), 0);
    m_marks.unsure.assign(m_lines.size(), 0);
}

void CAlteredLines::Load(const std::string& text, const std::vector<Line>& lines, const std::vector<Replaced>& replaced)
{
    Clear();
    m_lines = lines;
    m_followed = !lines.empty() || !replaced.empty();
    if (!m_followed)
        return;
    const std::vector<std::string> shown = LinesOf(text);
    m_hashes = HashesOf(shown);
    m_lengths = LengthsOf(shown);
    Marks& marks = m_marks;
    for (size_t split = 0; split < m_lines.size(); ++split) {
        const Line& line = m_lines[split];
        for (int piece = 0; piece < line.pieces; ++piece) {
            const int at = line.firstPiece + piece;
            marks.tags.push_back({at, (int)split});
            if (at < LineCount() && m_lengths[at] > 0)
                marks.runs.push_back({at, 0, m_lengths[at], (int)split, piece, 0});
            if (piece + 1 < line.pieces)
                marks.breaks.push_back({at, (int)split, piece});
        }
    }
    for (const Replaced& span : replaced) {
        if (span.to > span.from) {
            marks.runs.push_back({span.line, span.from, span.to, kReplaced, 0, 0});
            m_replacedLines.push_back(span.line);
        }
    }
    SortUnique(&m_replacedLines);
    SortUnique(&marks.tags);
    Normalize(&marks.runs);
    SortUnique(&marks.breaks);
    marks.cut.assign(m_lines.size(), 1);
    marks.unsure.assign(m_lines.size(), 0);
}

int CAlteredLines::FileLineOf(int loadedLine) const
{
    int extra = 0;  // editor lines before it that are pieces after a file line's first
    for (const Line& line : m_lines) {
        if (loadedLine < line.firstPiece)
            break;
        if (loadedLine < line.firstPiece + line.pieces)
            return line.fileLine;
        extra += line.pieces - 1;
    }
    return loadedLine - extra;
}

bool CAlteredLines::Holds(int line, const std::string& text) const
{
    return Holds(line, text.data(), text.size());
}

bool CAlteredLines::Holds(int line, const char* text, size_t length) const
{
    return line >= 0 && line < LineCount() && m_hashes[line] == HashOf(text, length);
}

bool CAlteredLines::Edited(const Edit& edit, Clip* takenOut)
{
    if (Empty())
        return true;
    if (edit.first < 0 || edit.oldLast < edit.first || edit.oldLast >= LineCount() || edit.newLast < edit.first ||
        edit.lines.size() != size_t(edit.newLast - edit.first + 1))
        return false;
    const int tail = (int)edit.lines.back().size() - edit.newEndCol;
    const int oldEndCol = m_lengths[edit.oldLast] - tail;
    if (edit.startCol < 0 || edit.newEndCol < 0 || tail < 0 || oldEndCol < 0 ||
        (edit.first == edit.oldLast && oldEndCol < edit.startCol))
        return false;
    if (takenOut != nullptr)
        *takenOut = MarksOf(edit.first, edit.startCol, edit.oldLast, oldEndCol);
    Derive(edit, oldEndCol);
    SetLines(edit.first, edit.oldLast, edit.lines);
    SettleWholeLines();
    return true;
}

void CAlteredLines::Resynced(const std::vector<std::string>& lines, bool unknown)
{
    if (Empty())
        return;
    std::vector<uint64_t> hashes = HashesOf(lines);
    // The new lines that differ from the old ones: between the common head
    // and the common tail.
    const int oldCount = LineCount(), newCount = (int)hashes.size();
    const int shorter = std::min(oldCount, newCount);
    int head = 0, tail = 0;
    while (head < shorter && m_hashes[head] == hashes[head])
        ++head;
    while (tail < shorter - head && m_hashes[oldCount - 1 - tail] == hashes[newCount - 1 - tail])
        ++tail;
    DeriveFromLines(hashes, lines);
    m_hashes = std::move(hashes);
    m_lengths = LengthsOf(lines);
    SettleWholeLines();
    if (unknown && head < newCount - tail)
        MarkUnknown(head, newCount - 1 - tail);
}

void CAlteredLines::MarkUnknown(int first, int last)
{
    if (Empty() || first < 0 || last < first || last >= LineCount())
        return;
    std::vector<Run> runs;
    for (int line = first; line <= last; ++line)
        if (m_lengths[line] > 0)
            runs.push_back({line, 0, m_lengths[line], kUnknown, 0, 0});
    SpliceRuns(first, last, std::move(runs));
}

// The runs on lines first..last joined by `runs` (on those lines).
void CAlteredLines::SpliceRuns(int first, int last, std::vector<Run> runs)
{
    const size_t begin = OnLine(m_marks.runs, first).first - m_marks.runs.cbegin();
    const size_t end = OnLine(m_marks.runs, last).second - m_marks.runs.cbegin();
    runs.insert(runs.end(), m_marks.runs.begin() + begin, m_marks.runs.begin() + end);
    Normalize(&runs);
    Splice(&m_marks.runs, begin, end, runs);
}

void CAlteredLines::LinesSwapped(int a, int b)
{
    if (Empty())
        return;
    const int low = std::min(a, b), high = std::max(a, b);
    if (low < 0 || high >= LineCount())
        return;
    std::swap(m_hashes[a], m_hashes[b]);
    std::swap(m_lengths[a], m_lengths[b]);
    auto swapped = [a, b](int line) { return line == a ? b : line == b ? a : line; };
    // Only the items of the two lines change places.
    auto swapLines = [&](auto* items) {
        const auto begin = OnLine(*items, low).first - items->cbegin();
        const auto end = OnLine(*items, high).second - items->cbegin();
        for (auto it = items->begin() + begin; it != items->begin() + end; ++it)
            it->line = swapped(it->line);
        std::sort(items->begin() + begin, items->begin() + end);
    };
    swapLines(&m_marks.tags);
    swapLines(&m_marks.runs);
}

CAlteredLines::Clip CAlteredLines::ClipOf(int first, int fromCol, int last, int toCol) const
{
    Clip clip = MarksOf(first, fromCol, last, toCol);
    if (!clip.Empty())
        clip.lines = m_lines;
    return clip;
}

// ClipOf without the split lines, which a paste back into this text (an
// undo's) does not need.
CAlteredLines::Clip CAlteredLines::MarksOf(int first, int fromCol, int last, int toCol) const
{
    Clip clip;
    clip.source = m_source;
    if (Empty() || first < 0 || last < first || last >= LineCount())
        return clip;
    clip.splits.resize(last - first + 1);
    clip.width = toCol - (first == last ? fromCol : 0);
    auto portion = [&](int line) {
        return std::make_pair(line == first ? fromCol : 0, line == last ? toCol : m_lengths[line]);
    };
    const Marks& marks = m_marks;
    for (int line = first; line <= last; ++line) {
        const auto [from, to] = portion(line);
        if (to <= from || from >= m_lengths[line])
            continue;  // a line of the copied text that holds nothing of this editor line
        for (auto [it, end] = OnLine(marks.tags, line); it != end; ++it)
            if (marks.cut[it->split])
                clip.splits[line - first].push_back(it->split);
    }
    for (auto it = OnLine(marks.runs, first).first; it != marks.runs.end() && it->line <= last; ++it) {
        const auto [from, to] = portion(it->line);
        const int a = std::max(it->from, from), b = std::min(it->to, to);
        if (b <= a || (it->split >= 0 && !marks.cut[it->split]))
            continue;
        const int shift = it->line == first ? fromCol : 0;
        clip.runs.push_back({it->line - first, a - shift, b - shift, it->split, it->piece, it->origin + a - it->from});
    }
    for (auto it = OnLine(marks.breaks, first).first; it != marks.breaks.end() && it->line < last; ++it)
        if (marks.cut[it->split])
            clip.breaks.push_back({it->line - first, it->split, it->piece});
    return clip;
}

void CAlteredLines::Pasted(int first, int startCol, const Clip& pastedClip)
{
    if (Empty() || pastedClip.Empty())
        return;
    const bool fromAnother = pastedClip.source != m_source;
    Clip adopted;
    if (fromAnother) {
        adopted = pastedClip;
        Adopt(&adopted);
    }
    const Clip& clip = fromAnother ? adopted : pastedClip;
    Marks& marks = m_marks;
    auto known = [&](int split) { return split >= 0 && split < (int)m_lines.size(); };
    std::vector<int> splits;  // those whose pieces the paste may cut again
    for (size_t i = 0; i < clip.splits.size(); ++i) {
        for (int split : clip.splits[i]) {
            if (!known(split) || first + (int)i >= LineCount())
                continue;
            marks.tags.push_back({first + (int)i, split});
            splits.push_back(split);
        }
    }
    std::vector<Run> runs;
    int lastLine = first;
    for (const Run& run : clip.runs) {
        const int shift = run.line == 0 ? startCol : 0;
        if (first + run.line >= LineCount() || (run.split >= 0 && !known(run.split)))
            continue;
        runs.push_back({first + run.line, run.from + shift, run.to + shift, run.split, run.piece, run.origin});
        lastLine = std::max(lastLine, first + run.line);
        if (run.split >= 0)
            splits.push_back(run.split);
    }
    SpliceRuns(first, lastLine, std::move(runs));
    for (const Break& cut : clip.breaks) {
        if (first + cut.line < LineCount() && known(cut.split)) {
            marks.breaks.push_back({first + cut.line, cut.split, cut.piece});
            splits.push_back(cut.split);
        }
    }
    SortUnique(&marks.tags);
    SortUnique(&marks.breaks);
    SortUnique(&splits);
    for (int split : splits) {
        const int lines = (int)std::count_if(marks.tags.begin(), marks.tags.end(),
                                             [&](const Tag& t) { return t.split == split; });
        marks.cut[split] = !Whole(split, lines);
    }
}

// The split lines of `clip`, copied from another text, become lines of no
// file here (file line -1), its marks renumbered to them. Sent alone, a
// piece of another program's line is as much another command as one of
// this program's: it used to lose its marks at the load.
void CAlteredLines::Adopt(Clip* clip)
{
    std::map<int, int> adopted;  // the clip's split line -> this text's
    auto adopt = [&](int split) {
        if (split < 0 || split >= (int)clip->lines.size())
            return split < 0 ? split : INT_MIN;  // replaced or unknown characters stay so
        auto it = adopted.find(split);
        if (it != adopted.end())
            return it->second;
        m_lines.push_back({-1, INT_MAX, clip->lines[split].pieces});
        m_marks.cut.push_back(1);
        m_marks.unsure.push_back(0);
        return adopted[split] = (int)m_lines.size() - 1;
    };
    for (std::vector<int>& line : clip->splits) {
        for (int& split : line)
            split = adopt(split);
        line.erase(std::remove(line.begin(), line.end(), INT_MIN), line.end());
    }
    for (Run& run : clip->runs)
        run.split = adopt(run.split);
    clip->runs.erase(std::remove_if(clip->runs.begin(), clip->runs.end(),
                                    [](const Run& r) { return r.split == INT_MIN; }),
                     clip->runs.end());
    for (Break& cut : clip->breaks)
        cut.split = adopt(cut.split);
    clip->breaks.erase(std::remove_if(clip->breaks.begin(), clip->breaks.end(),
                                      [](const Break& b) { return b.split == INT_MIN; }),
                       clip->breaks.end());
}

// Whether split line `split`, its pieces on `lines` editor lines, is whole
// again: one of this file on one line, one of another file on none (the
// rest of that line is in no file here).
bool CAlteredLines::Whole(int split, int lines) const
{
    return lines < (m_lines[split].fileLine < 0 ? 1 : 2);
}

bool CAlteredLines::IsPiece(int line) const
{
    for (auto [it, end] = OnLine(m_marks.tags, line); it != end; ++it)
        if (m_marks.cut[it->split])
            return true;
    return !m_lines.empty() && HasUnknown(line);
}

bool CAlteredLines::HasReplaced(int line) const
{
    for (auto [it, end] = OnLine(m_marks.runs, line); it != end; ++it)
        if (it->split == kReplaced || it->split == kUnknown)
            return true;
    return false;
}

std::vector<int> CAlteredLines::LinesWithReplaced() const
{
    std::vector<int> lines;
    for (const Run& run : m_marks.runs)
        if ((run.split == kReplaced || run.split == kUnknown) && (lines.empty() || lines.back() != run.line))
            lines.push_back(run.line);
    return lines;
}

bool CAlteredLines::HasUnknown(int line) const
{
    for (auto [it, end] = OnLine(m_marks.runs, line); it != end; ++it)
        if (it->split == kUnknown)
            return true;
    return false;
}

bool CAlteredLines::CutBreaks(std::vector<int>* breaksOut, int* unclearOut) const
{
    breaksOut->clear();
    if (!m_lines.empty()) {
        for (const Run& run : m_marks.runs) {
            if (run.split == kUnknown) {
                *unclearOut = run.line;
                return false;
            }
        }
    }
    for (size_t split = 0; split < m_lines.size(); ++split) {
        if (!m_marks.cut[split])
            continue;
        std::vector<int> lines;
        for (const Tag& tag : m_marks.tags)
            if (tag.split == (int)split)
                lines.push_back(tag.line);
        // One block of lines: pieces apart, or a line of the user's between
        // them, and the save could only guess where each piece belongs.
        const bool block = !lines.empty() && lines.back() - lines.front() + 1 == (int)lines.size();
        if (m_marks.unsure[split] || !block || !RunsInOrder((int)split) || !AllPiecesHere((int)split)) {
            *unclearOut = lines.empty() ? 0 : lines.front();
            return false;
        }
        for (const Break& cut : m_marks.breaks)
            if (cut.split == (int)split && HasTag(cut.line, cut.split) && HasTag(cut.line + 1, cut.split))
                breaksOut->push_back(cut.line);
    }
    SortUnique(breaksOut);
    return true;
}

// Whether every piece of split line `split` has characters here: always for
// a line of this file (a piece deleted whole makes the rest the user's
// line); for one pasted from another program's text, those that were not
// pasted are in no file here, and its pieces joined would not be its line.
bool CAlteredLines::AllPiecesHere(int split) const
{
    if (m_lines[split].fileLine >= 0)
        return true;
    std::vector<char> here(m_lines[split].pieces, 0);
    for (const Run& run : m_marks.runs)
        if (run.split == split && run.piece >= 0 && run.piece < (int)here.size())
            here[run.piece] = 1;
    return std::all_of(here.begin(), here.end(), [](char h) { return h != 0; });
}

// Whether the characters of split line `split` stand in the file's order,
// none of them twice: a piece moved above another, or pasted a second
// time, would give a line the file never had.
bool CAlteredLines::RunsInOrder(int split) const
{
    int piece = -1, next = 0;  // the character after the last one seen
    for (const Run& run : m_marks.runs) {
        if (run.split != split)
            continue;
        if (run.piece < piece || (run.piece == piece && run.origin < next))
            return false;
        piece = run.piece;
        next = run.origin + (run.to - run.from);
    }
    return true;
}

// Sorted, the spans of the same characters that overlap or meet made one
// (an undo brings back the spans of a text beside those the edit left).
void CAlteredLines::Normalize(std::vector<Run>* runs)
{
    auto key = [](const Run& r) { return std::make_tuple(r.line, r.split, r.piece, r.origin - r.from, r.from); };
    std::sort(runs->begin(), runs->end(), [&](const Run& a, const Run& b) { return key(a) < key(b); });
    std::vector<Run> merged;
    for (const Run& run : *runs) {
        Run* last = merged.empty() ? nullptr : &merged.back();
        if (last != nullptr && last->line == run.line && last->split == run.split && last->piece == run.piece &&
            last->origin - last->from == run.origin - run.from && run.from <= last->to)
            last->to = std::max(last->to, run.to);
        else
            merged.push_back(run);
    }
    std::sort(merged.begin(), merged.end());
    *runs = std::move(merged);
}

bool CAlteredLines::HasTag(int line, int split) const
{
    return std::binary_search(m_marks.tags.begin(), m_marks.tags.end(), Tag{line, split});
}

// The marks after `edit`: characters before its start on its first line
// and after its end on its last stay with their characters; those it
// replaced are gone. The cut line breaks inside it go; the one after its
// last line follows that line.
void CAlteredLines::Derive(const Edit& edit, int oldEndCol)
{
    const int moved = edit.newLast - edit.oldLast;
    const int shift = edit.newEndCol - oldEndCol;
    // The runs on the edit's lines are replaced; those after it only move.
    std::vector<Run>& runs = m_marks.runs;
    const size_t begin = OnLine(runs, edit.first).first - runs.cbegin();
    const size_t end = OnLine(runs, edit.oldLast).second - runs.cbegin();
    std::vector<Run> edited;
    for (size_t i = begin; i < end; ++i) {
        const Run& run = runs[i];
        if (run.line == edit.first && run.from < edit.startCol)
            edited.push_back({run.line, run.from, std::min(run.to, edit.startCol), run.split, run.piece, run.origin});
        if (run.line == edit.oldLast && run.to > oldEndCol) {
            const int from = std::max(run.from, oldEndCol);
            edited.push_back(
                {edit.newLast, from + shift, run.to + shift, run.split, run.piece, run.origin + from - run.from});
        }
    }
    Normalize(&edited);
    Splice(&runs, begin, end, edited);
    if (moved != 0)
        for (size_t i = begin + edited.size(); i < runs.size(); ++i)
            runs[i].line += moved;
    std::vector<Break>& breaks = m_marks.breaks;
    breaks.erase(std::remove_if(breaks.begin(), breaks.end(),
                                [&](const Break& cut) { return cut.line >= edit.first && cut.line < edit.oldLast; }),
                 breaks.end());
    for (Break& cut : breaks)
        if (cut.line >= edit.oldLast)
            cut.line += moved;
    std::vector<Tag> tags;
    DeriveTags(edit, runs, &tags);
    SortUnique(&tags);
    m_marks.tags = std::move(tags);
}

// Of the lines the edit replaced, a new line is a piece of what the old
// ones were pieces of when it holds characters of that piece. An edit
// inside one line that added no line leaves the line what it was. Where
// none of a piece's characters are left, the lines that may hold what was
// typed over it stay pieces: every line of an edit inside one line, the
// first line when the edit began after its start, the last when it ended
// before its end. Empty lines are none.
void CAlteredLines::DeriveTags(const Edit& edit, const std::vector<Run>& runs, std::vector<Tag>* tagsOut) const
{
    const int moved = edit.newLast - edit.oldLast;
    const bool oneLine = edit.first == edit.oldLast;
    const bool inPlace = oneLine && edit.newLast == edit.first;
    // Of each split line the edited lines were pieces of: whether the
    // first and the last of them were.
    struct Edited {
        int split;
        bool onFirst, onLast;
    };
    std::vector<Edited> edited;
    for (const Tag& tag : m_marks.tags) {
        if (tag.line < edit.first) {
            tagsOut->push_back(tag);
        } else if (tag.line > edit.oldLast) {
            tagsOut->push_back({tag.line + moved, tag.split});
        } else if (inPlace) {
            tagsOut->push_back(tag);
        } else {
            auto it = std::find_if(edited.begin(), edited.end(), [&](const Edited& e) { return e.split == tag.split; });
            if (it == edited.end())
                it = edited.insert(edited.end(), {tag.split, false, false});
            it->onFirst = it->onFirst || tag.line == edit.first;
            it->onLast = it->onLast || tag.line == edit.oldLast;
        }
    }
    auto text = [&](int line) -> const std::string& { return edit.lines[line - edit.first]; };
    for (const Edited& e : edited) {
        bool held = false;
        for (int line = edit.first; line <= edit.newLast; ++line) {
            auto [it, end] = OnLine(runs, line);
            if (std::any_of(it, end, [&](const Run& run) { return run.split == e.split; })) {
                tagsOut->push_back({line, e.split});
                held = true;
            }
        }
        for (int line = edit.first; line <= edit.newLast && !held; ++line) {
            const bool keeps = oneLine || (e.onFirst && line == edit.first && edit.startCol > 0) ||
                               (e.onLast && line == edit.newLast && edit.newEndCol < (int)text(line).size());
            if (keeps && !text(line).empty())
                tagsOut->push_back({line, e.split});
        }
    }
}

// The old lines against the new ones, by their hashes: the common head and
// tail keep their marks. When lines were only added or removed, the lines
// around them may repeat (one of two equal lines deleted), and the place
// of the change is any that fits: each line keeps the marks of every old
// line it may be, and a cut line break that could be in two places leaves
// its file line unsure for a save. Lines replaced in the middle are
// DeriveMiddle's.
void CAlteredLines::DeriveFromLines(const std::vector<uint64_t>& hashes, const std::vector<std::string>& lines)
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
    Marks next;
    next.cut = m_marks.cut;
    next.unsure = m_marks.unsure;
    if (head + tail >= shorter) {
        const int lowest = std::max(0, shorter - tail), highest = std::min(head, shorter);
        auto inHead = [&](int line) { return line < highest; };
        auto inTail = [&](int line) { return std::min(line, line - added) >= lowest && line - added >= 0 &&
                                             line - added < oldCount && line < newCount; };
        for (int line = 0; line < newCount; ++line) {
            if (inHead(line))
                CopyLine(line, line, &next);
            if (inTail(line))
                CopyLine(line - added, line, &next);
        }
        for (const Break& cut : m_marks.breaks) {
            const bool same = inHead(cut.line) && inHead(cut.line + 1);
            const bool shifted = inTail(cut.line + added) && inTail(cut.line + 1 + added);
            if (same)
                next.breaks.push_back(cut);
            if (shifted && added != 0)
                next.breaks.push_back({cut.line + added, cut.split, cut.piece});
            if (same == shifted && added != 0)
                next.unsure[cut.split] = 1;
        }
    } else {
        for (int line = 0; line < head; ++line)
            CopyLine(line, line, &next);
        for (int line = newCount - tail; line < newCount; ++line)
            CopyLine(line - added, line, &next);
        for (const Break& cut : m_marks.breaks) {
            if (cut.line + 1 < head)
                next.breaks.push_back(cut);
            else if (cut.line >= oldCount - tail)
                next.breaks.push_back({cut.line + added, cut.split, cut.piece});
            else
                next.unsure[cut.split] = 1;
        }
        DeriveMiddle(head, oldCount - tail, newCount - tail, hashes, lines, &next);
    }
    SortUnique(&next.tags);
    Normalize(&next.runs);
    SortUnique(&next.breaks);
    m_marks = std::move(next);
}

// Lines head..newEnd - 1 replaced old lines head..oldEnd - 1: a line equal
// to one of the old ones has its marks; of the others, the first and the
// last may hold the head or tail of the first or last old line, so they
// stay pieces of what those were (their file lines now unsure), and any
// of them may hold replaced characters of the old ones: the whole line
// counts as replaced (as unknown, where an old one held characters marked
// unknown).
void CAlteredLines::DeriveMiddle(int head, int oldEnd, int newEnd, const std::vector<uint64_t>& hashes,
                                 const std::vector<std::string>& lines, Marks* next) const
{
    bool oldReplaced = false, oldUnknown = false;
    for (int old = head; old < oldEnd; ++old) {
        oldReplaced = oldReplaced || HasReplaced(old);
        oldUnknown = oldUnknown || HasUnknown(old);
    }
    for (int line = head; line < newEnd; ++line) {
        if (lines[line].empty())
            continue;
        bool equal = false;
        for (int old = head; old < oldEnd; ++old) {
            if (m_hashes[old] == hashes[line]) {
                CopyLine(old, line, next);
                equal = true;
            }
        }
        if (equal)
            continue;
        for (int old = head; old < oldEnd; ++old) {
            if ((old == head && line == head) || (old == oldEnd - 1 && line == newEnd - 1)) {
                for (auto [it, end] = OnLine(m_marks.tags, old); it != end; ++it) {
                    next->tags.push_back({line, it->split});
                    next->unsure[it->split] = 1;
                }
            }
        }
        if (oldReplaced)
            next->runs.push_back({line, 0, (int)lines[line].size(), oldUnknown ? kUnknown : kReplaced, 0, 0});
    }
}

void CAlteredLines::CopyLine(int oldLine, int newLine, Marks* next) const
{
    for (auto [it, end] = OnLine(m_marks.tags, oldLine); it != end; ++it)
        next->tags.push_back({newLine, it->split});
    for (auto [it, end] = OnLine(m_marks.runs, oldLine); it != end; ++it)
        next->runs.push_back({newLine, it->from, it->to, it->split, it->piece, it->origin});
}

// A split line whose pieces stand on fewer than two lines is whole again,
// and stays so: a line break the user types into it is the user's own.
// Its marks stay with the lines, for a paste or an undo that cuts it again.
void CAlteredLines::SettleWholeLines()
{
    std::vector<int> lines(m_lines.size(), 0);
    for (const Tag& tag : m_marks.tags)
        ++lines[tag.split];  // the tags are unique: one per line and split
    for (size_t split = 0; split < m_lines.size(); ++split) {
        if (Whole((int)split, lines[split])) {
            m_marks.cut[split] = 0;
            m_marks.unsure[split] = 0;
        }
    }
}

void CAlteredLines::SetLines(int first, int last, const std::vector<std::string>& lines)
{
    Splice(&m_hashes, first, last + 1, HashesOf(lines));
    Splice(&m_lengths, first, last + 1, LengthsOf(lines));
}
