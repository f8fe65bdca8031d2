#include "component/ColorStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "rtl/Exception.h"

namespace Vantix::Detail {

namespace {

constexpr size_t MaxKeyLength = 255;
// Far beyond the 32 lines the component writes or a 256-colour palette.
constexpr off_t MaxFileSize = 1 << 20;

[[noreturn]] void RaiseFileError(const char* action, const std::string& path, int error)
{
    throw Rtl::Exception(std::string("Cannot ") + action + " '" + path +
                         "': " + std::strerror(error));
}

void RefuseKey(const std::string& reason)
{
    throw Rtl::Exception("The user colours store key " + reason);
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Closes the descriptor when the scope is left.
struct TFile {
    int Fd;
    ~TFile()
    {
        if (Fd >= 0)
            close(Fd);
    }
};

bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new file of a name no one else uses, beside the path.
int CreateTemporary(const std::string& path, std::string& temporary)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = path + "." + std::to_string(getpid()) + "-" + std::to_string(random()) + ".tmp";
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

void CheckStoreKey(const std::string& key)
{
    if (key.size() > MaxKeyLength)
        RefuseKey("is longer than " + std::to_string(MaxKeyLength) + " bytes");
    if (key.find('/') != std::string::npos)
        RefuseKey("must not contain '/'");
    if (key.find("..") != std::string::npos)
        RefuseKey("must not contain \"..\"");
    if (key == ".")
        RefuseKey("must not be \".\"");
    for (const char c : key) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            RefuseKey("must not contain control characters");
    }
}

std::string StoreFile(const std::string& key)
{
    if (key.empty())
        return {};
    std::filesystem::path base = Environment("XDG_CONFIG_HOME");
    if (!base.is_absolute()) {
        const std::string home = Environment("HOME");
        if (home.empty())
            return {};
        base = std::filesystem::path(home) / ".config";
    }
    return (base / key / "user-colors.gpl").string();
}

std::string ReadTextFile(const std::string& path)
{
    TFile file{open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    struct stat status {};
    if (file.Fd < 0 || fstat(file.Fd, &status) != 0)
        RaiseFileError("read", path, errno);
    if (!S_ISREG(status.st_mode))
        throw Rtl::Exception("Cannot read '" + path + "': not a file");
    if (status.st_size > MaxFileSize)
        throw Rtl::Exception("Cannot read '" + path + "': larger than " +
                             std::to_string(MaxFileSize) + " bytes");
    std::string text(static_cast<size_t>(status.st_size), '\0');
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = read(file.Fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseFileError("read", path, errno);
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    text.resize(done);
    return text;
}

void ReplaceFile(const std::string& path, const std::string& text)
{
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0)
        RaiseFileError("write", path, errno);
    bool written = WriteAll(fd, text) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && rename(temporary.c_str(), path.c_str()) == 0)
        return;
    if (written)
        error = errno;
    unlink(temporary.c_str());
    RaiseFileError("write", path, error);
}

}  // namespace Vantix::Detail
