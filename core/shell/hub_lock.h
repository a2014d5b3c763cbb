#pragma once

#include <functional>

// What the window lets the user do while the device is busy with what the
// user asked for. The connection hub works it out (HubController::lock) and
// the main window tells every window when it changes; every way into the
// configuration or onto the link asks it: the pages and the navigation, the
// hub's buttons, the file actions and their keys, the model choice, and
// every request a page or a tool sends to the device. Each level rests what
// the level before it rests, and more.
enum class HubLock {
    None,     // everything
    Files,    // an exchange the user started holds the link (a tool, a
              // page's request: the probe identifier, the voice list, the
              // terminal's file, the firmware update, the factory tests, a
              // counter): the file open and save actions rest, keys and the
              // language question included, so that no dialog opens inside
              // the exchange's wait; the hub's transfer buttons rest, and so
              // does every other request to the device. The exchange itself
              // goes on. A refresh (the hub's device information, the live
              // views' values) is no such exchange.
    Link,     // the link opens or closes: from the click on the connect
              // button that the hub accepts until the hub has done its work
              // (modem dialling and hang-up, hello and password, the whole
              // connect sequence with its questions and alerts): as Files,
              // and nothing else goes out, the live views' polling included,
              // and the model choice rests
    Window,   // a download or upload is asked for or runs: from the click
              // the hub accepts until it ends nothing reads, replaces or
              // saves the configuration: as Link, and the pages and the
              // navigation rest
};

// The lock as a window reads it; an empty one reads None (a window used
// without the hub).
using HubLockFn = std::function<HubLock()>;

inline HubLock LockOf(const HubLockFn& lock)
{
    return lock ? lock() : HubLock::None;
}

// Whether a request the user starts on the device (a tool's, a page's) may
// go out now: only while nothing holds the lock. A tool still takes the
// link's busy flag for its own exchange.
inline bool DeviceRequestsAllowed(HubLock lock)
{
    return lock == HubLock::None;
}
inline bool DeviceRequestsAllowed(const HubLockFn& lock)
{
    return DeviceRequestsAllowed(LockOf(lock));
}
