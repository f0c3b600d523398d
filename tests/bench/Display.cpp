#include "bench/Display.h"

#include "bench/Spawning.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace Quorvane::Bench {

namespace {

using Clock = std::chrono::steady_clock;

// The key symbol of Return.
constexpr xcb_keysym_t ReturnSymbol = 0xff0d;

// Frees what xcb allocated for a reply.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

} // namespace

Display::Display()
{
    // A display that has just started, or that resets because its last client has just left (as
    // after the figures measured inside this process), may turn a connection away or drop it at
    // once; it is asked again until one holds through a round trip.
    for (int attempt = 0;; ++attempt) {
        m_connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(m_connection)) {
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
            const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
            static constexpr char Name[] = "_NET_WM_PID";
            const ReplyOf<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
                m_connection, xcb_intern_atom(m_connection, 0, sizeof Name - 1, Name), nullptr));
            if (atom)
                m_processAtom = atom->atom;
        }
        const int error = xcb_connection_has_error(m_connection);
        if (!error && m_processAtom)
            return;
        xcb_disconnect(m_connection);
        if (attempt == 50)
            throw std::runtime_error("cannot reach the X display (xcb error " +
                                     std::to_string(error) + ")");
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

Display::~Display()
{
    xcb_disconnect(m_connection);
}

xcb_window_t Display::NextMapped(pid_t process, const std::string& title,
                                 std::chrono::milliseconds limit)
{
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const bool mapped = (event->response_type & 0x7F) == XCB_MAP_NOTIFY;
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            std::free(event);
            if (!mapped)
                continue;
            const std::vector<char> owner = Property(window, m_processAtom);
            uint32_t owned = 0;
            if (owner.size() == sizeof owned)
                std::memcpy(&owned, owner.data(), sizeof owned);
            const std::vector<char> name = Property(window, XCB_ATOM_WM_NAME);
            if (owned == static_cast<uint32_t>(process) &&
                std::string(name.begin(), name.end()) == title)
                return window;
        }
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("the X display dropped the connection");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return 0;
}

void Display::PressReturn(xcb_window_t window)
{
    xcb_key_press_event_t key{};
    key.detail = ReturnKey();
    key.time = XCB_CURRENT_TIME;
    key.root = m_root;
    key.event = window;
    key.child = XCB_NONE;
    key.same_screen = 1;
    // With no event mask, the events go to the client that made the window, and to no other.
    key.response_type = XCB_KEY_PRESS;
    xcb_send_event(m_connection, 0, window, 0, reinterpret_cast<const char*>(&key));
    key.response_type = XCB_KEY_RELEASE;
    xcb_send_event(m_connection, 0, window, 0, reinterpret_cast<const char*>(&key));
    xcb_flush(m_connection);
}

std::vector<char> Display::Property(xcb_window_t window, xcb_atom_t property)
{
    const ReplyOf<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
        nullptr));
    if (!reply)
        return {};
    const char* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return {value, value + xcb_get_property_value_length(reply.get())};
}

xcb_keycode_t Display::ReturnKey()
{
    const xcb_setup_t* setup = xcb_get_setup(m_connection);
    const auto count = static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1);
    const ReplyOf<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
        m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr));
    if (mapping) {
        const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int length = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
        for (int index = 0; index < length; ++index)
            if (symbols[index] == ReturnSymbol)
                return static_cast<xcb_keycode_t>(setup->min_keycode +
                                                  index / mapping->keysyms_per_keycode);
    }
    throw std::runtime_error("the X display has no Return key");
}

Launched::Launched(const std::vector<std::string>& words)
    : m_name(std::filesystem::path(words.at(0)).filename()),
      m_process(Spawning().Start(words[0].c_str(), words, environ))
{
}

Launched::~Launched()
{
    kill(m_process, SIGKILL);
    int status = 0;
    waitpid(m_process, &status, 0);
}

double Launched::PeakMiB() const
{
    return std::stod(Status("VmHWM")) / 1024.0;
}

bool Launched::Ignores(int signal) const
{
    const unsigned long long ignored = std::stoull(Status("SigIgn"), nullptr, 16);
    return (ignored >> (signal - 1)) & 1u;
}

std::string Launched::Status(const std::string& field) const
{
    std::ifstream status("/proc/" + std::to_string(m_process) + "/status");
    std::string value;
    for (std::string line; std::getline(status, line);) {
        const size_t colon = line.find(':');
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        if (line.compare(0, colon, "State") == 0 && line.compare(start, 1, "Z") == 0)
            break;
        if (line.compare(0, colon, field) == 0 && start != std::string::npos)
            value = line.substr(start);
    }
    if (value.empty())
        throw std::runtime_error(m_name + " ended before its " + field + " could be read");
    return value;
}

} // namespace Quorvane::Bench
