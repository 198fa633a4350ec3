/*
 * Streams a reply's body to disk: Begin judges the status, Write counts and appends the bytes, and
 * Complete closes the file.
 */
#include "assets/FileDownloadHandle.h"

namespace AssetManagement {

using namespace Engine;

FileDownloadHandle::FileDownloadHandle(std::string path, int bufferSize)
    : m_Path(std::move(path)), m_BufferSize(std::max(bufferSize, 1)) {}

float FileDownloadHandle::GetProgress() const {
    const int64_t length = m_ContentLength;
    return length > 0 ? float(double(m_ReceiveLength) / double(length)) : 0;
}

void FileDownloadHandle::Begin(const HttpReplyHead& head) {
    m_Wanted = CarriesFile(head.status);
    m_ContentLength = head.contentLength;
}

void FileDownloadHandle::Write(ByteView piece) {
    m_ReceiveLength += int64_t(piece.size());
    if (!m_Wanted) return;
    if (!m_FileStream) m_FileStream.emplace(m_Path, File::Mode::Append);
    // With a buffer of 4, a piece of 10 bytes is written as 4, 4 and 2.
    for (size_t at = 0; at < piece.size(); at += m_BufferSize)
        m_FileStream->Write(piece.subspan(at, std::min(m_BufferSize, piece.size() - at)));
    // It is synced before it takes its name.
    m_FileStream->BeginWriting();
}

void FileDownloadHandle::Complete() {
    if (m_FileStream) m_FileStream->Close();
}

} // namespace AssetManagement
