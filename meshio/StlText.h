#pragma once
// Words and numbers of one ASCII STL line. Only the first word of a line
// decides what it is, compared exactly and case-sensitively.
#include <string_view>

enum class StlLineKind { Other, Facet, Vertex, EndFacet };

StlLineKind ClassifyStlLine(std::string_view line);

// Three numbers from the fields after the first `skipWords` words. A field
// that is missing or does not start with a number reads as 0.
void ReadStlLineFloats(std::string_view line, int skipWords, float* xyzOut);
