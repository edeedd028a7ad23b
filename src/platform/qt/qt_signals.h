#pragma once
// Ends the program in order when the system asks it to: SIGTERM, SIGINT and SIGHUP
// (a plain `kill`, Ctrl + C in the terminal, the terminal closing) and the session
// manager's end of session run the program's end action inside the event loop, so
// the last state is saved and Qt shuts down normally (a clipboard manager gets the
// clipboard, the exit status is 0). If the loop ends any other way, the end action
// still runs once before the application goes. A signal the program was started with
// ignored (nohup) stays ignored. This header names no Qt type.

#include <functional>
#include <memory>

namespace quelda {

class EndRequests {
  public:
    /// Installs the handlers; `onEnd` runs in the event loop, possibly more than once
    /// (a second signal, the session end after a signal): it must ignore repeats.
    /// Needs the QApplication; one instance at a time.
    explicit EndRequests(std::function<void()> onEnd);
    /// Gives the signals their default behaviour back.
    ~EndRequests();
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quelda
