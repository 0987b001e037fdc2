/*
 * Reads whole files into memory and replaces files as a unit. New content goes to a temporary file
 * beside the target, is flushed, and is then renamed over it, so a reader finds the old content or
 * the new one. Paths become UTF-8 with forward slashes before they reach the system, and one
 * process-wide observer hears of each completed write.
 */
#include "tovfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>

#include "tovutf8.h"

std::string TOVFile::NativePath(const TOVString& path)
{
    std::string out = TOVUtf8::FromTov(path);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// An empty path counts as missing. A folder, a file above MAX_READ or a failed allocation gives
// READ_FAILED with out left empty.
int TOVFile::ReadAll(const TOVString& path, std::vector<uint8_t>& out)
{
    out.clear();
    std::string native = NativePath(path);
    if (native.empty()) return READ_MISSING;
    int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return (errno == ENOENT || errno == ENOTDIR) ? READ_MISSING : READ_FAILED;
    struct stat st;
    int result = READ_FAILED;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 && st.st_size <= MAX_READ) {
        try {
            // Read into a block that is not cleared first (a vector's would be), then copied.
            const size_t size = static_cast<size_t>(st.st_size);
            std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size ? size : 1]);
            size_t done = 0;
            while (block && done < size) {
                ssize_t r = ::read(fd, block.get() + done, size - done);
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                done += static_cast<size_t>(r);
            }
            // A file that shrank while it was read is read as far as it went.
            if (block) {
                out.assign(block.get(), block.get() + done);
                result = READ_OK;
            }
        } catch (...) {
            out.clear();
        }
    }
    ::close(fd);
    return result;
}

namespace {

// Creates every missing folder above the file.
bool MakeParents(const std::string& file)
{
    // Starts at 1 so the leading slash of an absolute path is not taken for a folder. For "/a/b/f"
    // this makes "/a", then "/a/b".
    for (size_t i = 1; i < file.size(); ++i) {
        if (file[i] != '/') continue;
        std::string dir = file.substr(0, i);
        if (::mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool WriteFully(int fd, const uint8_t* p, size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

TOVFile::WriteObserver writeObserver = nullptr;
void* writeObserverContext = nullptr;

}  // namespace

void TOVFile::SetWriteObserver(WriteObserver observer, void* context)
{
    writeObserver = observer;
    writeObserverContext = context;
}

int TOVFile::WriteAtomic(const TOVString& path, const void* data, size_t size)
{
    std::string native = NativePath(path);
    if (native.empty() || native.back() == '/') return -1;
    if (!MakeParents(native)) return -1;
    // The temporary file shares the target's folder because rename cannot cross file systems; the
    // process id keeps two processes off the same name.
    std::string temp = native + ".tmp" + std::to_string(static_cast<long>(::getpid()));
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    // The data is flushed before the rename, or a crash could leave the new name on incomplete
    // content.
    bool ok = WriteFully(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), native.c_str()) == 0) {
        if (writeObserver) writeObserver(native, writeObserverContext);
        return 0;
    }
    ::unlink(temp.c_str());
    return -1;
}

int TOVFile::Exists(const TOVString& path)
{
    struct stat st;
    return ::stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}
