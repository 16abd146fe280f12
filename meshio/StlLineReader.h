#pragma once
// Lines of an ASCII STL file, split as the C runtime's text mode splits
// them: a Ctrl-Z byte ends the file, and the '\r' of a "\r\n" pair stays on
// the line, where the word splitter takes it for blank space.
//
// Facet counting and facet reading both take their lines from this class.
// Reading long lines in pieces, with a different piece length for counting
// and for reading (511 and 254 characters, say), would let a line longer
// than 254 characters hand the reader a piece starting with "endfacet" that
// the counter never saw, and the reader would then store facets the caller
// had not allocated. Here a line is one line however long: only its first
// kMaxKeptChars characters are looked at, the rest is skipped up to the
// newline.
#include "StlScratch.h"

#include <memory>
#include <string>
#include <string_view>

class CStlFile;

class CStlLineReader {
public:
    static constexpr size_t kMaxKeptChars = 511;

    // `file` is not owned and must stay open while lines are read.
    explicit CStlLineReader(CStlFile& file);
    // Lines of the `size` bytes at `text` (a file already read into memory;
    // not owned, must outlive the reader).
    CStlLineReader(const void* text, size_t size);

    // The next line without its '\n' (cut to kMaxKeptChars); false at the
    // end of the file. The view stays valid until the next call.
    bool Next(std::string_view& lineOut);

private:
    bool Refill();
    void SkipRestOfLine();
    size_t ReadMore(char* out, size_t bytes);

    CStlFile* m_file = nullptr;       // not owned; null for text in memory
    // A file's lines are read into kept scratch memory (a small part's
    // count and read each paid for 256 KiB allocated and cleared); text in
    // memory is read where it lies.
    std::unique_ptr<CStlScratch> m_scratch;
    char* m_buffer = nullptr;
    size_t m_capacity = 0;
    size_t m_pos = 0;
    size_t m_len = 0;
    bool m_eof = false;
    std::string m_longLine;
};
