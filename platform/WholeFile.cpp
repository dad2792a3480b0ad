/*
 * Reads a whole regular file into a byte array with POSIX calls, sizing the buffer from fstat.
 */
#include "platform/WholeFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

bool ReadSmallFile(const QString& path, QByteArray& bytes)
{
    const Descriptor file{::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC)};
    struct stat status {};
    // Directories, pipes and devices are refused, since their st_size does not give the length to
    // read.
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    bytes.resize(qsizetype(status.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(file.fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0)
            return false;
        if (got == 0)
            break;  // shorter than it was a moment ago
        done += got;
    }
    // A file that shrank is cut to what was read; one that grew yields only its first st_size
    // bytes.
    bytes.truncate(done);
    return true;
}
