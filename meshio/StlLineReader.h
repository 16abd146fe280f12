#pragma once
// Lines of an ASCII STL file, read the way the C runtime's text mode reads
// them (a Ctrl-Z byte ends the file; "\r\n" leaves a trailing '\r', which
// the word splitter treats as blank space).
//
// Facet counting and facet reading both take their lines from this class.
// They once read long lines in pieces of different lengths (511 and 254
// characters), so a line longer than 254 characters could give the reader a
// piece starting with "endfacet" that the counter never saw, and the reader
// then wrote facets the caller had not allocated. Here a line is always one
// line, however long: only its first kMaxKeptChars characters are looked at
// and the rest is skipped up to the newline.
#include <string>
#include <string_view>
#include <vector>

class CStlFile;

class CStlLineReader {
public:
    static constexpr size_t kMaxKeptChars = 511;

    // `file` is not owned and must stay open while lines are read.
    explicit CStlLineReader(CStlFile& file);

    // The next line without its '\n' (cut to kMaxKeptChars); false at the
    // end of the file. The view stays valid until the next call.
    bool Next(std::string_view& lineOut);

private:
    bool Refill();
    void SkipRestOfLine();

    CStlFile& m_file;
    std::vector<char> m_buffer;
    size_t m_pos = 0;
    size_t m_len = 0;
    bool m_eof = false;
    std::string m_longLine;
};
