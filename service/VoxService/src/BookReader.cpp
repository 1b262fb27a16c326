// The book reader of the synthesizer: download of the book's text, pages of
// lines, book information and page navigation.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <curl/curl.h>

#include "AudioPlayer.h"
#include "SpeechSynthesizer.h"
#include "VoxLog.h"
#include "vyrhost/env_setting.h"
#include "vyrhost/retry_eintr.h"
#include "vyrhost/root_path.h"
#include "vyrhost/unique_fd.h"

namespace quorin {
namespace service {

namespace {
const char* const kBookFile = "/data/book.txt";
const char* const kPartSuffix = ".part";
const char* const kWavFile = "/data/tmp.wav";
constexpr int kDownloadAttempts = 5;
constexpr int kPageCountTries = 4;

// A book larger than this is refused: the reader keeps it on flash and pages
// through it, and any client names the URI.
constexpr long long kBookMaxBytesDefault = 4ll << 20;

long long bookMaxBytes() {
    return vyrhost::envSetting("VYR_VOX_BOOK_MAX_BYTES", kBookMaxBytesDefault, 1, 1ll << 32);
}

struct Download {
    FILE* file;
    long long written;
    long long limit;
    bool tooLarge;
};

size_t writeDownloadData(void* block, size_t size, size_t count, Download* d) {
    const long long bytes = static_cast<long long>(size * count);
    if (d->written + bytes > d->limit) {
        d->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    d->written += bytes;
    return std::fwrite(block, size, count, d->file) * size;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct FileDeleter {
    void operator()(FILE* f) const { std::fclose(f); }
};
}  // namespace

void SpeechSynthesizer::SetDataSource(std::string textUri, std::string imageUri, std::string voiceName,
                                      int targetPage, int targetRow, int bookId, std::string bookName) {
    {
        // audioStop leaves a stopped player's book open: whatever comes next,
        // no page is read from the old book under the new source.
        std::lock_guard<std::mutex> lk(m_readerMutex);
        m_bookFile.close();
        m_bookFile.clear();
        m_totalPagesKnown = false;
        m_totalPages = 0;
        ::unlink(VYR_PATH(kBookFile));
    }
    AudioPlayer* player = AudioPlayer::Instance();
    GstState current = GST_STATE_NULL;
    if (player->currentState(10 * GST_MSECOND, &current) && current == GST_STATE_PLAYING) {
        m_state = 3;  // so that the stop below ends the running book
    }
    audioStop();
    player->skipCurPlaying(true);
    m_skipPlay = true;
    VOX_DEBUG("Uri:%s, voiceName:%s\n", textUri.c_str(), voiceName.c_str());
    player->init();
    player->setPipelineState(GST_STATE_READY);
    m_readBookState = 3;
    setSyzVoiceName(voiceName);
    player->setStartNotify(true);

    bool downloaded = CheckImageCompleted(textUri);
    {
        std::lock_guard<std::mutex> lk(m_readerMutex);
        m_textUri = textUri;
        m_imageUri = imageUri;
        m_targetPage = targetPage;
        m_targetRow = targetRow;
        m_targetBookId = bookId;
        m_bookName = bookName;
        m_totalPagesKnown = false;
        m_totalPages = 0;
    }
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        m_voiceName = voiceName;
    }
    if (!downloaded) {
        // What a failed transfer left is no book.
        ::unlink(VYR_PATH(kBookFile));
        return;
    }
    player->skipCurPlaying(false);
    raise(E_BOOK_DOWNLOAD_SUCCESS);
    m_skipPlay = false;
    ::unlink(VYR_PATH(kWavFile));
    std::lock_guard<std::mutex> lk(m_readerMutex);
    openBookLocked();
}

bool SpeechSynthesizer::openBookLocked() {
    m_bookFile.close();
    m_bookFile.clear();
    const std::string path = vyrhost::rootPath(kBookFile);
    m_bookFile.open(path);
    if (!m_bookFile.is_open()) {
        VOX_ERROR("Failed to open file: %s\n", path.c_str());
        return false;
    }
    return true;
}

bool SpeechSynthesizer::CheckImageCompleted(const std::string& url) {
    const std::string path = vyrhost::rootPath(kBookFile);
    for (int attempt = 1; attempt <= kDownloadAttempts; ++attempt) {
        m_bookTooLarge = false;
        if (loadHttpImage(url, path)) {
            return true;
        }
        VOX_ERROR("Download attempt failed\n");
        if (m_bookTooLarge) {
            break;  // it will not be smaller next time
        }
    }
    VOX_ERROR("Download failed attempts: %d\n", kDownloadAttempts);
    return false;
}

bool SpeechSynthesizer::loadHttpImage(const std::string& url, const std::string& path) {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        VOX_ERROR("curl_easy_init failed !\n");
        return false;
    }
    // Written beside the book and renamed over it only when whole: a cut
    // transfer never becomes the book.
    const std::string part = path + kPartSuffix;
    CURLcode rc;
    {
        std::unique_ptr<FILE, FileDeleter> file(std::fopen(part.c_str(), "wb"));
        if (!file) {
            VOX_ERROR("fopen failed outfilename:%s\n", part.c_str());
            return false;
        }
        CURL* c = curl.get();
        Download download{file.get(), 0, bookMaxBytes(), false};
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &writeDownloadData);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &download);
        // Refused before the body when the server announces the length.
        curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(download.limit));
        // Any client names the URI: only the web, verified, within bounded time.
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 30L);
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        // An error page is not the book.
        curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
        rc = curl_easy_perform(c);
        if ((std::fflush(file.get()) != 0 || ::fsync(fileno(file.get())) != 0 ||
             std::fclose(file.release()) != 0) &&
            rc == CURLE_OK) {
            rc = CURLE_WRITE_ERROR;
        }
        m_bookTooLarge = download.tooLarge || rc == CURLE_FILESIZE_EXCEEDED;
    }
    if (m_bookTooLarge) {
        VOX_ERROR("book larger than %lld bytes\n", bookMaxBytes());
    }
    if (rc != CURLE_OK) {
        VOX_ERROR("curl_easy_perform failed ! %s\n", curl_easy_strerror(rc));
        ::unlink(part.c_str());
        return false;
    }
    struct stat st;
    long size = ::stat(part.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : 0;
    VOX_DEBUG("Local file size bytes: %ld\n", size);
    if (size <= 0) {
        ::unlink(part.c_str());
        return false;
    }
    if (::rename(part.c_str(), path.c_str()) != 0) {
        VOX_ERROR("cannot put the book in place: %s\n", std::strerror(errno));
        ::unlink(part.c_str());
        return false;
    }
    VOX_DEBUG("The file downloaded success\n");
    return true;
}

int SpeechSynthesizer::getTotalPages(int pageSize) {
    if (pageSize <= 0) {
        return 0;
    }
    for (int tries = 1; tries <= kPageCountTries; ++tries) {
        m_bookFile.clear();
        m_bookFile.seekg(0);
        long long lines = 0;
        std::string line;
        while (std::getline(m_bookFile, line)) {
            ++lines;
        }
        if (m_bookFile.eof()) {
            return static_cast<int>((lines + pageSize - 1) / pageSize);
        }
        openBookLocked();
        VOX_ERROR("get totalPages fail, retry!!!\n");
    }
    std::cerr << "Failed to get total pages after " << 3 << " retries." << std::endl;
    return 0;
}

std::vector<std::string> SpeechSynthesizer::readTargetPage(int pageSize, int targetPage, std::string& content,
                                                           std::string& textUri, int* totalPages) {
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> lk(m_readerMutex);
    textUri = m_textUri;
    if (pageSize <= 0 || pageSize > kMaxPageLines || targetPage > kMaxPageNumber) {
        // Nothing to divide by, or more than a page: an empty page, and the count stays to be known.
        if (totalPages != nullptr) {
            *totalPages = 0;
        }
        return lines;
    }
    if (!m_totalPagesKnown) {
        m_totalPages = getTotalPages(pageSize);
        m_totalPagesKnown = true;
    }
    if (totalPages != nullptr) {
        *totalPages = m_totalPages;
    }
    m_bookFile.clear();
    m_bookFile.seekg(0);
    VOX_DEBUG("pageSize:%d, targetPage:%d, totalPages:%d\n", pageSize, targetPage, m_totalPages);
    long long skip = static_cast<long long>(pageSize) * (static_cast<long long>(targetPage) - 1);
    std::string line;
    for (long long i = 0; i < skip; ++i) {
        if (!std::getline(m_bookFile, line)) {
            break;
        }
    }
    for (int i = 0; i < pageSize; ++i) {
        if (!std::getline(m_bookFile, line)) {
            break;
        }
        for (char& c : line) {
            if (c == '\r') {
                c = '\n';
            }
        }
        lines.push_back(line);
        content += line + "\n";
        if (m_bookFile.eof()) {
            VOX_DEBUG("Reached end of file.\n");
            raise(E_BOOK_END_OF_FILE);
            break;
        }
    }
    VOX_DEBUG("out_buffer size:%zu, pageContent:%zu\n", content.size(), lines.size());
    return lines;
}

bool SpeechSynthesizer::getBookInfo(std::string& bookName, std::string& imageUri, std::string& voiceName,
                                    int* targetPage, int* targetRow, int* bookId) {
    {
        std::lock_guard<std::mutex> lk(m_mutex);
        voiceName = m_voiceName;
    }
    std::lock_guard<std::mutex> lk(m_readerMutex);
    bookName = m_bookName;
    imageUri = m_imageUri;
    if (targetPage != nullptr) *targetPage = m_targetPage;
    if (targetRow != nullptr) *targetRow = m_targetRow;
    if (bookId != nullptr) *bookId = m_targetBookId;
    VOX_DEBUG("imageUri:%s, voiceName=%s, bookName:%s, targetRow:%d, bookId:%d\n", imageUri.c_str(),
              voiceName.c_str(), bookName.c_str(), m_targetRow, m_targetBookId);
    return true;
}

int SpeechSynthesizer::getReadBookState() {
    int state = m_readBookState;
    VOX_DEBUG("m_readBookState:%d\n", state);
    return state;
}

bool SpeechSynthesizer::skipCurPlaying() {
    AudioPlayer::Instance()->setPipelineState(GST_STATE_READY);
    return true;
}

bool SpeechSynthesizer::playPreviousPage() {
    raise(E_BOOK_PREVIOUS_PAGE);
    skipCurPlaying();
    ::unlink(VYR_PATH(kWavFile));
    return true;
}

bool SpeechSynthesizer::playNextPage() {
    raise(E_BOOK_NEXT_PAGE);
    skipCurPlaying();
    ::unlink(VYR_PATH(kWavFile));
    return true;
}

namespace {
// A file any caller names: the open never waits and only a regular file counts.
vyrhost::UniqueFd openPlainFile(const std::string& path, unsigned long long* size) {
    vyrhost::UniqueFd fd(::open(vyrhost::rootPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return vyrhost::UniqueFd();
    }
    *size = static_cast<unsigned long long>(st.st_size);
    return fd;
}
}  // namespace

int SpeechSynthesizer::getTotalPages(const std::string& path, unsigned int pageSize) {
    unsigned long long size = 0;
    if (!openPlainFile(path, &size) || pageSize == 0) {
        return 0;
    }
    int pages = size == 0 ? 0 : static_cast<int>((size + pageSize - 1) / pageSize);
    std::cout << "totalPages: " << pages << std::endl;
    return pages;
}

std::vector<char> SpeechSynthesizer::readTargetPage(const std::string& path, unsigned int pageSize,
                                                    unsigned int targetPage) {
    std::vector<char> bytes;
    unsigned long long size = 0;
    vyrhost::UniqueFd fd = openPlainFile(path, &size);
    if (!fd || pageSize == 0) {
        return bytes;
    }
    unsigned long long offset =
        targetPage == 0 ? 0ULL : static_cast<unsigned long long>(pageSize) * (targetPage - 1ULL);
    // Never more than the file holds past the offset, whatever the page size.
    if (offset >= size) {
        return bytes;
    }
    bytes.resize(static_cast<size_t>(std::min<unsigned long long>(pageSize, size - offset)));
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = vyrhost::retryEintr([&] {
            return ::pread(fd.get(), bytes.data() + got, bytes.size() - got,
                           static_cast<off_t>(offset + got));
        });
        if (n <= 0) {
            break;  // the file shrank, or a read error: the bytes read so far
        }
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

}  // namespace service
}  // namespace quorin
