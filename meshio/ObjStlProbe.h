#pragma once
// ObjReader's own binary-or-ASCII test: a header holding a newline byte at
// positions 1 to 79 is text.
class CObjStlProbe {
public:
    // The number of '\n' bytes at positions 1 to 79 of the first 80 bytes
    // (byte 0 not counted).
    static int CountHeaderNewlines(const unsigned char* head80);

    // inforeadin: 2 binary (facetsOut := header count), 1 ASCII (facetsOut
    // := "endfacet" lines), or an ObjReaderResult failure code (facetsOut
    // unchanged).
    static int CountFacets(const char* path, int* facetsOut);

    // The count a caller got from CountFacets for the file, or 0 when it
    // failed: the bound of the binary reader.
    static int FacetLimit(const char* path);

    // The bound of the ASCII reader beyond the file's own "endfacet" count:
    // none for a text header, else the binary count as FacetLimit gives it.
    static int AsciiReadLimit(const char* path);

    // Whether the file's header reads as text; false also when it cannot be
    // opened (notOpenedOut := true then).
    static bool HeaderIsText(const char* path, bool* notOpenedOut);
};
