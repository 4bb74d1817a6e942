/*
 * Starts a private Xvfb process, reads its screen back as ARGB pixels and asks a window to close
 * as a window manager would. The constructor learns the display number through a pipe; an empty
 * display tells the caller that the start failed. Screenshots go through the xwd program and a
 * temporary file named after that number, and they come back without pixels when a step fails. The
 * destructor stops the server and waits for its end.
 */
#include "XServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <SDL2/SDL_syswm.h>

extern char** environ;

namespace sdltest {

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        // The last entry has no colon after it, so find returns npos and min turns that into the
        // string's end; the next start then lies past the end and stops the loop.
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        if (access((dirs.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Needs four bytes from the given position on; the caller checks for 100 bytes first, and the last
// header field read ends at byte 79.
uint32_t bigEndian(const std::vector<unsigned char>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 | uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

int shiftOf(uint32_t mask) {
    int shift = 0;
    // The test for zero keeps an empty mask from looping forever; 0xFF0000 gives 16.
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

} // namespace

bool XServer::isInstalled() {
    return onPath("Xvfb");
}

XServer::XServer(int width, int height) {
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    // -displayfd: the server picks a free display number and writes it to us when it is ready.
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With our write end closed, the read below sees the end of the pipe if the server dies,
    // instead of waiting for the timeout.
    close(fds[1]);
    if (spawned != 0) {
        m_pid = -1;
        close(fds[0]);
        return;
    }
    std::string number;
    pollfd ready{fds[0], POLLIN, 0};
    // Waits up to ten seconds for each byte; the number ends at the newline, so 99 becomes display
    // :99.
    while (poll(&ready, 1, 10'000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) {
        m_display = ":" + number;
    }
}

XServer::~XServer() {
    // A failed spawn leaves -1, and kill with -1 would signal every process the user may signal.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

platform::device::Pixels XServer::screenshot() const {
    platform::device::Pixels pixels;
    // Needs a display that started: substr drops the colon, and on an empty string it would throw.
    const auto file = std::filesystem::temp_directory_path() / ("screen" + m_display.substr(1) + ".xwd");
    const std::string command = "xwd -root -silent -display " + m_display + " -out '" + file.string() + "'";
    if (std::system(command.c_str()) != 0) {
        return pixels;
    }
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(file);
    if (bytes.size() < 100 || bigEndian(bytes, 4) != 7 || bigEndian(bytes, 8) != 2) {
        return pixels; // only version 7, ZPixmap
    }
    const uint32_t bytesPerPixel = bigEndian(bytes, 44) / 8;
    if (bytesPerPixel != 3 && bytesPerPixel != 4) {
        return pixels;
    }
    const uint32_t headerSize = bigEndian(bytes, 0);
    const int width = static_cast<int>(bigEndian(bytes, 16));
    const int height = static_cast<int>(bigEndian(bytes, 20));
    const bool mostFirst = bigEndian(bytes, 28) == 1;
    const uint32_t bytesPerLine = bigEndian(bytes, 48);
    const uint32_t masks[] = {bigEndian(bytes, 56), bigEndian(bytes, 60), bigEndian(bytes, 64)};
    // The pixels follow the header and a colour table of 12 bytes per entry: 107 bytes and 256
    // entries put them at 3179.
    const size_t data = headerSize + static_cast<size_t>(bigEndian(bytes, 76)) * 12;
    // Checked before the loops, because they index the bytes without further tests.
    if (bytes.size() < data + static_cast<size_t>(bytesPerLine) * height) {
        return pixels;
    }
    pixels.width = width;
    pixels.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const size_t at = data + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * bytesPerPixel;
            uint32_t raw = 0;
            for (uint32_t i = 0; i < bytesPerPixel; ++i) {
                // Puts the bytes in order of weight: with four bytes and the most significant
                // first, byte 0 is shifted by 24.
                const uint32_t significance = mostFirst ? bytesPerPixel - 1 - i : i;
                raw |= uint32_t{bytes[at + i]} << (8 * significance);
            }
            uint32_t argb = 0xFF000000;
            for (int c = 0; c < 3; ++c) {
                // Moves each masked channel down to bit 0 and then to its ARGB place, 16, 8 and 0
                // for red, green and blue.
                argb |= ((raw & masks[c]) >> shiftOf(masks[c]) & 0xFF) << (16 - 8 * c);
            }
            pixels.argb.push_back(argb);
        }
    }
    return pixels;
}

bool requestClose(SDL_Window& window) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before it will answer.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    // SDL loaded libX11 itself; borrow its functions rather than link it.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!x11) {
        return false;
    }
    auto internAtom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(x11, "XInternAtom"));
    auto sendEvent = reinterpret_cast<Status (*)(Display*, ::Window, Bool, long, XEvent*)>(dlsym(x11, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XFlush"));
    bool sent = false;
    if (internAtom && sendEvent && flush) {
        Display* display = info.info.x11.display;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = info.info.x11.window;
        event.xclient.message_type = internAtom(display, "WM_PROTOCOLS", False);
        // Format 32 means the data is read as longs, which is why the atom goes into l[0].
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(internAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        // With an empty event mask X delivers the event to the client that created the window,
        // here SDL itself.
        sent = sendEvent(display, info.info.x11.window, False, NoEventMask, &event) != 0;
        // XSendEvent only queues the request; without the flush it might stay in the buffer.
        flush(display);
    }
    // Gives back just the reference taken by dlopen here; SDL's own keeps the library loaded.
    dlclose(x11);
    return sent;
}

} // namespace sdltest
