// Names under which something other than a regular file stands, for the tests of every
// program that writes a file the user names: each must be left as it is.
#pragma once

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace zelvar::testing {

struct OddTarget {
    std::string what;
    std::filesystem::path path;
    std::filesystem::file_type type;  // of what the name leads to, which must stay so
};

// Makes them in `folder` under names ending in `extension`. A device node of our own (the
// numbers of /dev/null) stands in for a real device, which a faulty writer would replace;
// it is left out where the system allows no such node.
inline std::vector<OddTarget> MakeOddTargets(const std::filesystem::path& folder, const std::string& extension)
{
    namespace fs = std::filesystem;
    std::vector<OddTarget> targets;
    const fs::path dir = folder / ("folder" + extension);
    fs::create_directory(dir);
    targets.push_back({"a folder", dir, fs::file_type::directory});
    const fs::path fifo = folder / ("fifo" + extension);
    if (::mkfifo(fifo.c_str(), 0644) == 0) {
        targets.push_back({"a named pipe", fifo, fs::file_type::fifo});
        const fs::path link = folder / ("link-to-fifo" + extension);
        fs::create_symlink(fifo, link);
        targets.push_back({"a named pipe", link, fs::file_type::fifo});
    }
    const fs::path device = folder / ("device" + extension);
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        targets.push_back({"a device", device, fs::file_type::character});
        const fs::path link = folder / ("link-to-device" + extension);
        fs::create_symlink(device, link);
        targets.push_back({"a device", link, fs::file_type::character});
    }
    // A socket's name must fit its address; a short one relative to the folder does.
    const fs::path socket = folder / ("socket" + extension);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd >= 0 && socket.string().size() < sizeof address.sun_path) {
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            targets.push_back({"a socket", socket, fs::file_type::socket});
        }
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return targets;
}

// The files in `folder`, to show that a refusal or a failure left nothing behind.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zelvar::testing
