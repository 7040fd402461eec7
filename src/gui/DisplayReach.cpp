#include "DisplayReach.h"

#include "common/Translation.h"

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace quorvane {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// libxcb reads DISPLAY as Qt's xcb platform does (local socket, abstract
// socket, TCP, the screen number) and checks the authorisation too.
bool xDisplayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

// A Wayland compositor listens on a socket named by WAYLAND_DISPLAY: a path
// when it starts with '/', else a name in XDG_RUNTIME_DIR.
bool waylandDisplayAnswers(const std::string& name) {
    const std::string runtimeFolder = variable("XDG_RUNTIME_DIR");
    if (!name.starts_with('/') && runtimeFolder.empty())
        return false;
    const std::string path = name.starts_with('/') ? name : runtimeFolder + "/" + name;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

} // namespace

std::string unreachableDisplays() {
    const std::string x = variable("DISPLAY");
    const std::string wayland = variable("WAYLAND_DISPLAY");
    if ((!x.empty() && xDisplayAnswers()) || (!wayland.empty() && waylandDisplayAnswers(wayland)))
        return {};
    const std::string xNamed = x.empty() ? std::string() : "DISPLAY=" + x;
    const std::string waylandNamed = wayland.empty() ? std::string() : "WAYLAND_DISPLAY=" + wayland;
    if (xNamed.empty() || waylandNamed.empty())
        return xNamed + waylandNamed;
    return filledIn(translated("DisplayReach", "%1 and %2", "two display variables"),
                    {xNamed, waylandNamed});
}

} // namespace quorvane
