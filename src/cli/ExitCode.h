#pragma once

namespace kqm::cli {

/// What kqm2710ctl returns to the shell.
enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,      ///< the mouse did not answer as expected, or a file could not be written
    kExitUsage = 2,        ///< wrong arguments
    kExitNoMouse = 3,      ///< no configuration interface of the mouse found
    kExitRefused = 4,      ///< the mouse's identity was refused (chip, write-enable flag or stored ids)
    kExitBadFile = 5,      ///< the file is unreadable or not a profile
    kExitWriteFailed = 6,  ///< the mouse did not take the write, or verification found a difference
    kExitUnavailable = 7,  ///< the desktop has no such setting
    kExitPermission = 8,   ///< the mouse is connected, but this user may not open it (no udev rule yet)
    kExitBusy = 9,         ///< another program kept the mouse for the whole wait; nothing was done
    kExitReadFailed = 10,  ///< diff only: the mouse did not answer as expected (1 says "different" there)
    /// 128 + N: signal N interrupted a session with the mouse (SIGHUP 129, SIGINT 130, SIGTERM 143), the
    /// code a shell gives a program a signal ended. See cli/Interruption.h for what was finished first.
    kExitSignalBase = 128,
};

}  // namespace kqm::cli
