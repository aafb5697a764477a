// Times a program's start as a user sees it: from just before it is started
// until the X server maps its first top-level window. The program is started
// and watched from outside, so nothing in it is timed by itself; once the
// window is mapped it is ended. Linux and X only, like the bench that runs it.
//
//   DISPLAY=:N vededa-map-watch PROGRAM [ARGUMENTS...]
//
// Prints the time in milliseconds and the window's size ("93.4 268x409");
// exits 1 when the program ends or 20 seconds pass without a window.

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

struct Mapped {
    xcb_window_t window = 0;
    Clock::time_point at;
};

// Waits for the first MapNotify of a window the program manages itself
// (override-redirect windows are menus and tool tips).
bool waitForMap(xcb_connection_t* connection, pid_t child, Mapped& mapped)
{
    const Clock::time_point deadline = Clock::now() + kGiveUpAfter;
    pollfd descriptor{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7F) != XCB_MAP_NOTIFY)
                continue;
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->override_redirect)
                continue;
            mapped.at = Clock::now();
            mapped.window = map->window;
            return true;
        }
        if (xcb_connection_has_error(connection))
            return false;
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return false;
        poll(&descriptor, 1, 50);
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vededa-map-watch PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot connect to the X server\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the server has applied the mask before the program starts.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fprintf(stderr, "cannot watch the root window\n");
        return 2;
    }

    pid_t child = 0;
    const Clock::time_point started = Clock::now();
    if (posix_spawn(&child, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 2;
    }
    Mapped mapped;
    const bool seen = waitForMap(connection, child, mapped);
    int width = 0;
    int height = 0;
    if (seen) {
        if (xcb_get_geometry_reply_t* geometry
            = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, mapped.window), nullptr)) {
            width = geometry->width;
            height = geometry->height;
            std::free(geometry);
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (!seen) {
        std::fprintf(stderr, "%s showed no window\n", argv[1]);
        return 1;
    }
    const double ms = std::chrono::duration<double, std::milli>(mapped.at - started).count();
    std::printf("%.1f %dx%d\n", ms, width, height);
    xcb_disconnect(connection);
    return 0;
}
