#include "WorkFile.h"

#include <algorithm>

namespace {

// RAII for a file handle.
class CFileHandle {
public:
    explicit CFileHandle(HANDLE h) : m_h(h) {}
    ~CFileHandle()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
    }
    CFileHandle(const CFileHandle&) = delete;
    CFileHandle& operator=(const CFileHandle&) = delete;
    HANDLE get() const { return m_h; }
    bool ok() const { return m_h != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_h;
};

std::string FolderOf(const std::string& path)
{
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

CWorkFile::CWorkFile(const char* targetPath, const char* prefix) : m_target(targetPath ? targetPath : "")
{
    if (m_target.empty()) {
        m_error = ERROR_INVALID_NAME;
        return;
    }
    char name[MAX_PATH] = {};
    if (!GetTempFileNameA(FolderOf(m_target).c_str(), prefix, 0, name)) {
        m_error = GetLastError();
        return;
    }
    m_path = name;
}

CWorkFile::~CWorkFile()
{
    if (!m_path.empty())
        DeleteFileA(m_path.c_str());
}

bool CWorkFile::Write(const std::string& bytes)
{
    if (m_path.empty())
        return false;
    CFileHandle file(CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                 nullptr));
    if (!file.ok()) {
        m_error = GetLastError();
        return false;
    }
    // In pieces: one WriteFile takes at most 4 GB.
    const size_t kPiece = 1 << 24;
    for (size_t done = 0; done < bytes.size();) {
        DWORD piece = static_cast<DWORD>(std::min(kPiece, bytes.size() - done));
        DWORD written = 0;
        if (!WriteFile(file.get(), bytes.data() + done, piece, &written, nullptr) || written != piece) {
            m_error = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
            return false;
        }
        done += piece;
    }
    return true;
}

bool CWorkFile::Commit()
{
    if (m_path.empty())
        return false;
    {
        CFileHandle file(CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.ok() || !FlushFileBuffers(file.get())) {
            m_error = GetLastError();
            return false;
        }
    }
    DWORD attributes = GetFileAttributesA(m_target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        m_error = ERROR_FILE_READ_ONLY;
        return false;
    }
    if (!MoveFileExA(m_path.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        m_error = GetLastError();
        return false;
    }
    m_path.clear();
    m_error = 0;
    return true;
}
