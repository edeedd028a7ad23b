#pragma once
// One running copy per data folder: the first start holds a lock and listens on a
// local socket; a later start with the same folder asks it to show its main window
// and ends. Copies with different data folders do not see each other. The lock and
// the socket live in a folder of this user's own (the runtime folder's "quelda",
// else /tmp/quelda-UID, else the cache folder's "quelda"), made private (0700) and
// checked before use: a folder or file there that belongs to someone else is never
// used. A copy that was killed leaves a stale lock and socket, which the next start
// takes over. This header names no Qt type.

#include <functional>
#include <memory>
#include <string>

namespace quelda {

class SingleInstance {
  public:
    enum class Role {
        First,    // this process runs the program; show requests reach onShow
        Running,  // another copy runs and has answered that it shows its window
        Stuck,    // another copy holds the lock but did not answer in time (stopped, hung)
    };

    /// What a later start asks of the running copy.
    enum class Request {
        Show,     // show the main window ("show\n", what every version sends)
        Dropper,  // begin a full-screen pick ("dropper\n", quelda --dropper)
    };

    /// `dataFolder` is the folder of the program's files (canonicalised here).
    explicit SingleInstance(const std::string& dataFolder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    /// Takes the lock, or asks the copy that has it to show its window (or to pick,
    /// for Request::Dropper). Needs no application object, so a later start can end
    /// before it makes one. Two starts at the same moment: exactly one gets First.
    /// Waits about 2 s at most in all.
    Role Claim(Request request = Request::Show);
    /// Takes the lock for a short piece of work on the data folder (the command line's
    /// palette import and export), without serving later starts and without asking a
    /// running copy anything. True when this process now holds it (no copy runs; one
    /// started meanwhile waits for it); false while another copy holds it. Held until
    /// Release or the destructor. Where no folder can hold a lock, true.
    bool TryHold();
    /// What a show request of a later start does (First only); runs in the event loop.
    /// Requests are served from the first call made while the application exists; a call
    /// with nothing after that ends the answers (the program is ending: a later start
    /// waits for the lock instead).
    void SetOnShow(std::function<void()> onShow);
    /// What a dropper request does (First only), served like show requests; none set,
    /// a dropper request is answered as a show request.
    void SetOnDropper(std::function<void()> onDropper);
    /// Lets the lock and the socket go (First only; the destructor does it too): a start
    /// from then on becomes the running copy. The end of the program calls it once its
    /// files are saved, before the last work of the process.
    void Release();

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quelda
