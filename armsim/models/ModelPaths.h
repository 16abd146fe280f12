#pragma once
// Paths that model lists and model description files name. Their texts come
// from ini files anyone may edit, so every such name is joined to the folder
// it is meant to stay in and refused when the result leaves that folder
// (absolute paths, drive letters, "..", device names with a colon).
#include <cstddef>

// folder (ending in a backslash) + relative, as a full path, into out
// (outBytes); false, with out empty, when the name is empty or absolute, the
// result is not inside `root` (a folder ending in a backslash; null means
// `folder` itself) or does not fit.
bool JoinInsideFolder(const char* folder, const char* relative, char* out, size_t outBytes,
                      const char* root = nullptr);
// The folder part of a full path ("C:.ini" -> "C:"), into out.
void FolderOfPath(const char* path, char* out, size_t outBytes);

// The program folder ("...\", 260 bytes) and its data folder ("...\data\").
void GetProgramFolder(char* out, size_t outBytes);
void GetDataFolder(char* out, size_t outBytes);
